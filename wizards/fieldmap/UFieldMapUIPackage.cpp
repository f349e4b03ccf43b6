#include "wizards/fieldmap/UFieldMapUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

void TFieldMapUIPackage::Bind(QObject *Owner)
{
    cbMapColumns = FindComponentByName<QCheckBox>(Owner, QStringLiteral("cbMapColumns"));
    grdFields = FindComponentOrRaise<QTableWidget>(Owner, QStringLiteral("grdFields"));
    btnSelectAll = FindComponentOrRaise<QPushButton>(Owner, QStringLiteral("btnSelectAll"));
    btnSelectNone = FindComponentOrRaise<QPushButton>(Owner, QStringLiteral("btnSelectNone"));
}
