#include "wizards/tabledest/UDestSchemaUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

void TDestSchemaUIPackage::Bind(QObject *Owner)
{
    lblDestSchema = FindComponentOrRaise<QLabel>(Owner, QStringLiteral("lblDestSchema"));
    cbbDestSchema = FindComponentOrRaise<QComboBox>(Owner, QStringLiteral("cbbDestSchema"));
    grdTableList = FindComponentByName<QTableWidget>(Owner, QStringLiteral("grdTableList"));
}
