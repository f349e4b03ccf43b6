/*
 * Accepts the item map's change calls and does nothing.
 */
#include "wizards/itemmap/UNullItemMapController.h"

void TNullItemMapController::SourceSetChanged() {}
void TNullItemMapController::DestSetChanged() {}
void TNullItemMapController::UpdateNewItemNames() {}
