#include "wizards/tablesource/USourceTableUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

TSourceTableUIPackage::~TSourceTableUIPackage() = default;

void TSourceTableUIPackage::Bind(QObject *Owner)
{
    lblSourceTable = FindComponentOrRaise<QLabel>(Owner, QStringLiteral("lblSourceTable"));
    cbbSourceTable = FindComponentOrRaise<QComboBox>(Owner, QStringLiteral("cbbSourceTable"));
    btnShowSourceTableData = FindComponentByName<QAbstractButton>(Owner, QStringLiteral("btnShowSourceTableData"));
}
