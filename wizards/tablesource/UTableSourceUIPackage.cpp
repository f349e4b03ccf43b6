/*
 * Binds the schema and the table controls to one owner, then locks the choices unless the set type
 * is SetType1To1.
 */
#include "wizards/tablesource/UTableSourceUIPackage.h"

#include "wizards/tablesource/USourceSchemaUIPackage.h"
#include "wizards/tablesource/USourceTableUIPackage.h"

#include <QCheckBox>
#include <QComboBox>

TTableSourceUIPackage::TTableSourceUIPackage()
    : FSchemaPackage(std::make_unique<TSourceSchemaUIPackage>()),
      FTablePackage(std::make_unique<TSourceTableUIPackage>())
{
}

TTableSourceUIPackage::~TTableSourceUIPackage() = default;

void TTableSourceUIPackage::Bind(QObject *owner)
{
    FSchemaPackage->Bind(owner);
    FTablePackage->Bind(owner);
    // SetType is read only here, so it must be set before Bind. Another value, an empty one
    // included, counts as a many-item wizard.
    if (SetType == QLatin1String("SetType1To1"))
        return;
    FSchemaPackage->cbbSourceSchema->setEnabled(false);
    FSchemaPackage->chkShowViews->setVisible(false);
    FTablePackage->cbbSourceTable->setEnabled(false);
}
