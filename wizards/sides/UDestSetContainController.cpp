/*
 * Gives container controllers a do-nothing SourceChanged, so a subclass overrides it when needed.
 */
#include "wizards/sides/UDestSetContainController.h"

TDestSetContainController::TDestSetContainController() = default;

TDestSetContainController::~TDestSetContainController() = default;

void TDestSetContainController::SourceChanged(TSourceOptions *)
{
}
