#include "UItemMapController.h"

TItemMapController::TItemMapController() = default;

TItemMapController::~TItemMapController() = default;
