/*
 * Reads and replaces the source names in a row list that it only borrows, and stores nothing in
 * the session itself. The list has to be attached with SetItems before names are set; reading
 * without one gives an empty result.
 */
#include "wizards/models/UItemMapSourceColumnOptions.h"

#include "platform/rtl/Exception.h"

TItemMapSourceColumnOptions::~TItemMapSourceColumnOptions() = default;

void TItemMapSourceColumnOptions::SaveToFile(const QString &, const QString &) const {}

void TItemMapSourceColumnOptions::LoadFromFile(const QString &, const QString &) {}

bool TItemMapSourceColumnOptions::IsEqual(const TDataConvertModel *other) const
{
    SameClass<TItemMapSourceColumnOptions>(other);
    return true;
}

QStringList TItemMapSourceColumnOptions::GetItemNames() const
{
    QStringList names;
    if (FItems)
        for (const TItemMapItem &item : *FItems)
            names << item.SourceItemName;
    return names;
}

void TItemMapSourceColumnOptions::SetItemNames(const QStringList &names)
{
    if (!FItems)
        throw Exception(QStringLiteral("TItemMapSourceColumnOptions.SetItemNames: no item list"));
    // The rows are rebuilt, not merged, so earlier include marks and destinations are lost even
    // for names that remain.
    FItems->clear();
    for (const QString &name : names)
        FItems->append(TItemMapItem{true, name, QString()});
}
