#include "wizards/sides/UItemMapController.h"

TItemMapController::TItemMapController() = default;

TItemMapController::~TItemMapController() = default;
