/*
 * Finds the label, the combo and the data button of the table choice by object name under the
 * owner.
 */
#include "wizards/tablesource/USourceTableUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

TSourceTableUIPackage::~TSourceTableUIPackage() = default;

void TSourceTableUIPackage::Bind(QObject *owner)
{
    lblSourceTable = FindComponentOrRaise<QLabel>(owner, QStringLiteral("lblSourceTable"));
    cbbSourceTable = FindComponentOrRaise<QComboBox>(owner, QStringLiteral("cbbSourceTable"));
    // Null when the page has no such button, so code that uses it must test the pointer first.
    btnShowSourceTableData = FindComponentByName<QAbstractButton>(owner, QStringLiteral("btnShowSourceTableData"));
}
