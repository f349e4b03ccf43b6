/*
 * Looks up the preview table by its object name under the owner and keeps a borrowed pointer to
 * it.
 */
#include "wizards/preview/UGridPreviewUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QTableWidget>

TGridPreviewUIPackage::~TGridPreviewUIPackage() = default;

void TGridPreviewUIPackage::Bind(QObject *owner)
{
    grdPreview = FindComponentOrRaise<QTableWidget>(owner, QStringLiteral("grdPreview"));
}
