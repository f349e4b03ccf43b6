/*
 * Finds the table part's controls by object name under one owner. It must run before
 * TDestTableView is built, since that constructor copies the pointers and hooks their events.
 */
#include "wizards/tabledest/UDestTableUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

void TDestTableUIPackage::Bind(QObject *owner)
{
    cbbDestTable = FindComponentOrRaise<QComboBox>(owner, QStringLiteral("cbbDestTable"));
    btnNewTable = FindComponentOrRaise<QAbstractButton>(owner, QStringLiteral("btnNewTable"));
    btnRefreshTables = FindComponentOrRaise<QAbstractButton>(owner, QStringLiteral("btnRefreshTables"));
    cbbLoadType = FindComponentOrRaise<QComboBox>(owner, QStringLiteral("cbbLoadType"));
    lblUpdateKey = FindComponentOrRaise<QLabel>(owner, QStringLiteral("lblUpdateKey"));
    cbbUpdateKey = FindComponentOrRaise<QComboBox>(owner, QStringLiteral("cbbUpdateKey"));
    // These two pointers may stay null; the view hooks a click only for a button that was found.
    btnShowTableData = FindComponentByName<QAbstractButton>(owner, QStringLiteral("btnShowTableData"));
    btnShowTableCount = FindComponentByName<QAbstractButton>(owner, QStringLiteral("btnShowTableCount"));
}
