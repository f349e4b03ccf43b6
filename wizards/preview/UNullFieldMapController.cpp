/*
 * Empty overrides for loading, saving, filling and change notices, so a session without a field
 * map needs no special handling.
 */
#include "wizards/preview/UNullFieldMapController.h"

void TNullFieldMapController::SaveSessionOptions()
{
}

void TNullFieldMapController::LoadSessionOptions()
{
}

void TNullFieldMapController::FillSourceFields()
{
}

void TNullFieldMapController::FillDestFields()
{
}

void TNullFieldMapController::SourceChanged()
{
}

void TNullFieldMapController::DestChanged()
{
}
