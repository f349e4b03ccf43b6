/*
 * Looks up the schema controls by object name under the given owner. A page that lacks one of them
 * fails here, at binding, not later at first use.
 */
#include "wizards/tablesource/USourceSchemaUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

TSourceSchemaUIPackage::~TSourceSchemaUIPackage() = default;

void TSourceSchemaUIPackage::Bind(QObject *owner)
{
    lblSourceSchema = FindComponentOrRaise<QLabel>(owner, QStringLiteral("lblSourceSchema"));
    cbbSourceSchema = FindComponentOrRaise<QComboBox>(owner, QStringLiteral("cbbSourceSchema"));
    chkShowViews = FindComponentOrRaise<QCheckBox>(owner, QStringLiteral("chkShowViews"));
}
