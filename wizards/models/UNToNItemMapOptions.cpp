/*
 * Walks the included rows of a list that pairs source items with destination items, and sets up
 * both sides of the copy for each row. The list lives here and both column objects get its
 * address, so they read and fill the same rows. Indexes passed in by callers count included rows
 * only and are turned into row numbers first. Selecting an item points the source at it, has the
 * destination prepared and then points the destination options at the result, so both set options
 * must be handed over beforehand.
 */
#include "wizards/models/UNToNItemMapOptions.h"

#include "platform/rtl/Exception.h"
#include "foundation/ULog.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "convert/UConvertTypeOptions.h"
#include "convert/UDestOptions.h"
#include "convert/UDestSetOptions.h"
#include "wizards/models/UItemMapDestColumnOptions.h"
#include "wizards/models/UItemMapSourceColumnOptions.h"
#include "wizards/models/UNItemSourceSetOptions.h"
#include "foundation/URttiUtil.h"
#include "convert/USourceOptions.h"
#include "wizards/models/USourceSetChoiceOptions.h"

TNToNItemMapOptions::TNToNItemMapOptions(const TConvertTypeOptions &options)
{
    TConvertSessionObjectFactory &factory = RequireSessionObjectFactory();
    FSourceColumn = TConvertSessionObjectFactory::As<TItemMapSourceColumnOptions>(
        factory.NewItemMapSourceColumnOptions(options.SourceType));
    FDestColumn = TConvertSessionObjectFactory::As<TItemMapDestColumnOptions>(
        factory.NewItemMapDestColumnOptions(options.DestType));
    ShareItems();
}

TNToNItemMapOptions::TNToNItemMapOptions(std::unique_ptr<TItemMapSourceColumnOptions> sourceColumn,
                                         std::unique_ptr<TItemMapDestColumnOptions> destColumn)
    : FSourceColumn(std::move(sourceColumn)), FDestColumn(std::move(destColumn))
{
    ShareItems();
}

// Defined here because unique_ptr needs the full column classes to delete them, and the header
// only declares their names.
TNToNItemMapOptions::~TNToNItemMapOptions() = default;

void TNToNItemMapOptions::ShareItems()
{
    if (!FSourceColumn || !FDestColumn)
        throw Exception(QStringLiteral("TNToNItemMapOptions: the item map needs a source and a destination column"));
    // The columns hold on to this member's address, so the list may be refilled but has to stay in
    // this object.
    FSourceColumn->SetItems(&FItems);
    FDestColumn->SetItems(&FItems);
}

void TNToNItemMapOptions::SetSourceSetOptions(TSourceSetOptions *options)
{
    TItemMapOptions::SetSourceSetOptions(options);
    FSourceColumn->SetSourceSetOptions(options);
    // The destination column is given both sets, this one and the destination set, while the
    // source column gets the source set alone.
    FDestColumn->SetSourceSetOptions(options);
}

void TNToNItemMapOptions::SetDestSetOptions(TDestSetOptions *options)
{
    TItemMapOptions::SetDestSetOptions(options);
    FDestColumn->SetDestSetOptions(options);
}

void TNToNItemMapOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    FSourceColumn->SaveToFile(fileName, sectionName);
    FDestColumn->SaveToFile(fileName, sectionName);
}

void TNToNItemMapOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    FSourceColumn->LoadFromFile(fileName, sectionName);
    FDestColumn->LoadFromFile(fileName, sectionName);
}

bool TNToNItemMapOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<TNToNItemMapOptions>(other);
    // Excluded rows count as well: two maps that copy the same items but differ in a row left out
    // are not equal.
    if (FItems.size() != that.FItems.size())
        return false;
    for (int i = 0; i < FItems.size(); ++i)
        if (!FItems.at(i).SameAs(that.FItems.at(i)))
            return false;
    return FDestColumn->IsEqual(that.FDestColumn.get());
}

int TNToNItemMapOptions::GetItemCount() const
{
    int count = 0;
    for (const TItemMapItem &item : FItems)
        if (item.Include)
            ++count;
    return count;
}

int TNToNItemMapOptions::GetOriginIndex(int n) const
{
    // With Include flags yes, no, yes, n = 1 skips row 1 and returns 2. For n = 2, or a negative
    // n, no row matches and the loop runs out into the exception.
    int seen = 0;
    for (int i = 0; i < FItems.size(); ++i) {
        if (!FItems.at(i).Include)
            continue;
        if (seen == n)
            return i;
        ++seen;
    }
    throw Exception(QStringLiteral("TNToNItemMapOptions.GetOriginIndex(") + QString::number(n)
                    + QStringLiteral(")"));
}

void TNToNItemMapOptions::SelectItem(int itemIndex)
{
    const int row = GetOriginIndex(itemIndex);
    const QString sourceName = FItems.at(row).SourceItemName;
    QString destName = FDestColumn->GetDestNameOfRow(row);

    auto *sourceSet = TRttiUtil::Cast<TNItemSourceSetOptions>(SourceSetOptions());
    TSourceSetChoiceOptions *choice = sourceSet->ChoiceOptions();
    // The row number and the position among the chosen items are separate counts, since the map
    // may leave out or reorder items. The source name links them.
    const int position = choice->IndexOfItem(sourceName);
    if (position < 0)
        throw Exception(QStringLiteral("The source item \"") + sourceName
                        + QStringLiteral("\" of the item map is not among the chosen items of ")
                        + choice->GetSetText() + QStringLiteral("."));
    sourceSet->SelectItem(position);
    if (TItemMapItem::IsToBeCreated(destName))
        destName = choice->NameForNewItem(sourceName);

    // Steps that finish the row; they run also when preparing the
    // destination fails with something that is no program exception.
    const auto finish = [&]() {
        // destName is captured by reference, so the row receives the name PrepareDestItem
        // returned, or, when that call failed, the name that was passed to it.
        FItems[row].DestItemName = destName;
        const TReferableItems items{destName, sourceSet->ItemSourceOptions()->SecondItemNameText};
        DestSetOptions()->SelectItem(items);
        DestSetOptions()->ItemDestOptions()->ManyToMany = true;
        // The field map comes after SelectItem, so that it meets destination options that already
        // stand on this row's item.
        FDestColumn->ApplyItemFieldMap(sourceName);
    };
    try {
        destName = FDestColumn->PrepareDestItem(destName);
    } catch (const std::exception &) {
        // The destination cannot be made (a name the database refuses, a
        // failing statement): the item fails with that reason, not with
        // what its later steps would find missing ("no such table").
        throw;
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

QString TNToNItemMapOptions::ItemNameOf(int itemIndex) const
{
    // A lookup that fails gives an empty name here, whereas SelectItem lets the same failure
    // through to its caller.
    try {
        return FItems.at(GetOriginIndex(itemIndex)).SourceItemName;
    } catch (const std::exception &) {
        return QString();
    }
}

void TNToNItemMapOptions::AfterConvertOne(int itemIndex)
{
    Q_UNUSED(itemIndex);
    FDestColumn->AfterConvertOne();
}
