/*
 * Finds the field map's controls by object name under the owner; a missing grid or button raises,
 * while a missing check box only leaves its pointer null.
 */
#include "wizards/fieldmap/UFieldMapUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

void TFieldMapUIPackage::Bind(QObject *owner)
{
    cbMapColumns = FindComponentByName<QCheckBox>(owner, QStringLiteral("cbMapColumns"));
    grdFields = FindComponentOrRaise<QTableWidget>(owner, QStringLiteral("grdFields"));
    btnSelectAll = FindComponentOrRaise<QPushButton>(owner, QStringLiteral("btnSelectAll"));
    btnSelectNone = FindComponentOrRaise<QPushButton>(owner, QStringLiteral("btnSelectNone"));
}
