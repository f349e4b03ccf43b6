/*
 * Starts a source item as SetType1To1 until a many-item set replaces it.
 */
#include "wizards/sides/USourceController.h"

TSourceController::TSourceController()
    : FSetType(QStringLiteral("SetType1To1"))
{
}

TSourceController::~TSourceController() = default;

void TSourceController::SetSetType(const QString &setType)
{
    FSetType = setType;
}
