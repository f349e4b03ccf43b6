#include "wizards/tablesource/USourceSchemaUIPackage.h"

#include "wizards/frame/UFindComponent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

TSourceSchemaUIPackage::~TSourceSchemaUIPackage() = default;

void TSourceSchemaUIPackage::Bind(QObject *Owner)
{
    lblSourceSchema = FindComponentOrRaise<QLabel>(Owner, QStringLiteral("lblSourceSchema"));
    cbbSourceSchema = FindComponentOrRaise<QComboBox>(Owner, QStringLiteral("cbbSourceSchema"));
    chkShowViews = FindComponentOrRaise<QCheckBox>(Owner, QStringLiteral("chkShowViews"));
}
