#include "wizards/preview/UShowDataSourceUIPackage.h"

#include "wizards/frame/UFindComponent.h"
#include "wizards/sides/USidePartCast.h"

#include <QTableWidget>

TShowDataSourceUIPackage::TShowDataSourceUIPackage(const QString &OriginType)
    : FOriginType(OriginType)
{
    FSourcePackage = MadePartAs<TSourceUIPackage>(RequireSessionObjectFactory().NewSourceUIPackage(OriginType));
}

TShowDataSourceUIPackage::~TShowDataSourceUIPackage() = default;

void TShowDataSourceUIPackage::Bind(QObject *Owner)
{
    // The set type reaches the real part, which locks its choices in the
    // many-item wizards.
    FSourcePackage->SetType = SetType;
    FSourcePackage->Bind(Owner);
    FDataGrid = FindComponentByName<QTableWidget>(Owner, QStringLiteral("grdData"));
}
