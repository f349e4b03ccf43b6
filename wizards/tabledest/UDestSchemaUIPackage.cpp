/*
 * Finds the schema controls by object name under one owner. It must run before TDestSchemaView is
 * built, whose constructor copies the pointers.
 */
#include "wizards/tabledest/UDestSchemaUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

void TDestSchemaUIPackage::Bind(QObject *owner)
{
    lblDestSchema = FindComponentOrRaise<QLabel>(owner, QStringLiteral("lblDestSchema"));
    cbbDestSchema = FindComponentOrRaise<QComboBox>(owner, QStringLiteral("cbbDestSchema"));
    grdTableList = FindComponentByName<QTableWidget>(owner, QStringLiteral("grdTableList"));
}
