/*
 * Finds the list's controls by name on the owner form.
 */
#include "wizards/sourceitems/USourceItemsUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QPushButton>
#include <QTableWidget>

void TSourceItemsUIPackage::Bind(QObject *owner)
{
    // This lookup may find nothing, as the grid has a second possible name. If both are absent,
    // the error comes from the lookup of grdCollectionList.
    grdTableList = FindComponentByName<QTableWidget>(owner, QStringLiteral("grdTableList"));
    if (!grdTableList)
        grdTableList = FindComponentOrRaise<QTableWidget>(owner, QStringLiteral("grdCollectionList"));
    btnSelectAll = FindComponentOrRaise<QPushButton>(owner, QStringLiteral("btnSelectAll"));
    btnSelectNone = FindComponentOrRaise<QPushButton>(owner, QStringLiteral("btnSelectNone"));
}
