/*
 * Empty overrides that let column selection and change notices pass without effect.
 */
#include "wizards/preview/UNullPreviewController.h"

void TNullPreviewController::SelectColumn(int)
{
}

void TNullPreviewController::SourceChanged()
{
}

void TNullPreviewController::FieldMapChanged()
{
}
