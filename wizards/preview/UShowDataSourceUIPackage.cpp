#include "wizards/preview/UShowDataSourceUIPackage.h"

#include "wizards/frame/UFindComponent.h"
#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertSessionObjectFactory.h"

#include <QTableWidget>

TShowDataSourceUIPackage::TShowDataSourceUIPackage(const QString &originType)
    : FOriginType(originType)
{
    FSourcePackage = TConvertSessionObjectFactory::As<TSourceUIPackage>(RequireSessionObjectFactory().NewSourceUIPackage(originType));
}

TShowDataSourceUIPackage::~TShowDataSourceUIPackage() = default;

void TShowDataSourceUIPackage::Bind(QObject *owner)
{
    // The set type reaches the real part, which locks its choices in the
    // many-item wizards.
    FSourcePackage->SetType = SetType;
    FSourcePackage->Bind(owner);
    FDataGrid = FindComponentByName<QTableWidget>(owner, QStringLiteral("grdData"));
}
