#include "UDestSetContainController.h"

TDestSetContainController::TDestSetContainController() = default;

TDestSetContainController::~TDestSetContainController() = default;

void TDestSetContainController::SourceChanged(TSourceOptions *)
{
}
