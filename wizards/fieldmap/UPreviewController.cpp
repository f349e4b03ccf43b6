/*
 * The constructor leaves both option pointers null; the destructor frees neither.
 */
#include "wizards/fieldmap/UPreviewController.h"

TPreviewController::TPreviewController() = default;

TPreviewController::~TPreviewController() = default;
