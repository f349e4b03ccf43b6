#include "wizards/sourceitems/USourceItemsUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QPushButton>
#include <QTableWidget>

void TSourceItemsUIPackage::Bind(QObject *Owner)
{
    grdTableList = FindComponentByName<QTableWidget>(Owner, QStringLiteral("grdTableList"));
    if (!grdTableList)
        grdTableList = FindComponentOrRaise<QTableWidget>(Owner, QStringLiteral("grdCollectionList"));
    btnSelectAll = FindComponentOrRaise<QPushButton>(Owner, QStringLiteral("btnSelectAll"));
    btnSelectNone = FindComponentOrRaise<QPushButton>(Owner, QStringLiteral("btnSelectNone"));
}
