#include "wizards/tabledest/UDestTableUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

void TDestTableUIPackage::Bind(QObject *Owner)
{
    cbbDestTable = FindComponentOrRaise<QComboBox>(Owner, QStringLiteral("cbbDestTable"));
    btnNewTable = FindComponentOrRaise<QAbstractButton>(Owner, QStringLiteral("btnNewTable"));
    btnRefreshTables = FindComponentOrRaise<QAbstractButton>(Owner, QStringLiteral("btnRefreshTables"));
    cbbLoadType = FindComponentOrRaise<QComboBox>(Owner, QStringLiteral("cbbLoadType"));
    lblUpdateKey = FindComponentOrRaise<QLabel>(Owner, QStringLiteral("lblUpdateKey"));
    cbbUpdateKey = FindComponentOrRaise<QComboBox>(Owner, QStringLiteral("cbbUpdateKey"));
    btnShowTableData = FindComponentByName<QAbstractButton>(Owner, QStringLiteral("btnShowTableData"));
    btnShowTableCount = FindComponentByName<QAbstractButton>(Owner, QStringLiteral("btnShowTableCount"));
}
