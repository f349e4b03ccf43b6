/*
 * Gives destination item controllers a do-nothing reaction to source changes, ready to override.
 */
#include "wizards/sides/UDestController.h"

TDestController::TDestController() = default;

TDestController::~TDestController() = default;

void TDestController::SourceChanged()
{
}
