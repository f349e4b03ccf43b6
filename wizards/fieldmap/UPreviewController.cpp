#include "UPreviewController.h"

TPreviewController::TPreviewController() = default;

TPreviewController::~TPreviewController() = default;
