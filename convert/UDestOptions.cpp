/*
 * Keeps the items of a destination as a list of names, with formats, options and flags looked up
 * by that name rather than by position. Items come in through AddItem or AddStoredItem, which
 * differ in when a format is kept, and the getters turn an index into a name first. PrepareConvert
 * then runs the after-load hook and has the subclass choose the writer, which is held here as a
 * plain pointer.
 */
#include "convert/UDestOptions.h"

#include "platform/rtl/Classes.h"
#include "convert/UDataWriter.h"
#include "formats/UDateFormatMatcher.h"

TDestOptions::TDestOptions()
    : FItemFormats(std::make_unique<TStringList>()), FItemOptions(std::make_unique<TStringList>())
{
}

TDestOptions::~TDestOptions() = default;

void TDestOptions::Init()
{
    CreateWriters();
}

bool TDestOptions::IsEqual(const TDataConvertModel *other) const
{
    // Raises for a null or a model of another class before anything is compared.
    const TDestOptions &that = SameClass<TDestOptions>(other);
    // The flagged list is not part of the comparison.
    return FItemNames == that.FItemNames && FItemFormats->Text() == that.FItemFormats->Text()
           && FItemOptions->Text() == that.FItemOptions->Text();
}

void TDestOptions::FreeWriters()
{
    FDataWriter = nullptr;
}

bool TDestOptions::NeedConvert() const
{
    return true;
}

void TDestOptions::AddItemWith(const TDestItemInfo &item, bool keepFormat)
{
    // Two items of the same name get two entries here but share one format and one option.
    FItemNames << item.Name;
    if (keepFormat && !item.Name.isEmpty() && !item.Format.isEmpty())
        FItemFormats->SetValues(item.Name, item.Format);
    if (!item.Option.isEmpty())
        FItemOptions->SetValues(item.Name, item.Option);
    if (item.Flag)
        FFlaggedItems << item.Name;
}

void TDestOptions::AddItem(const TDestItemInfo &item)
{
    // Without a matcher no field counts as a date field, so the format is dropped.
    const bool dateField = FDateFormatMatcher && FDateFormatMatcher->IsDateField(item.Name);
    AddItemWith(item, dateField);
}

void TDestOptions::AddStoredItem(const TDestItemInfo &item)
{
    AddItemWith(item, true);
}

void TDestOptions::ClearItems()
{
    FItemNames.clear();
    FItemFormats->Clear();
    FItemOptions->Clear();
    FFlaggedItems.clear();
}

int TDestOptions::GetItemCount() const
{
    return FItemNames.size();
}

QString TDestOptions::GetItemName(int index) const
{
    return FItemNames.value(index);
}

QString TDestOptions::GetItemFormat(int index) const
{
    if (index < 0 || index >= FItemNames.size())
        return QString();
    return FItemFormats->Values(FItemNames.at(index));
}

QString TDestOptions::GetItemOption(int index) const
{
    if (index < 0 || index >= FItemNames.size())
        return QString();
    return FItemOptions->Values(FItemNames.at(index));
}

bool TDestOptions::IsItemFlagged(int index) const
{
    if (index < 0 || index >= FItemNames.size())
        return false;
    // Ignores case, so flagging Id also flags an item named ID.
    return FFlaggedItems.contains(FItemNames.at(index), Qt::CaseInsensitive);
}

void TDestOptions::PrepareConvert()
{
    AfterLoad();
    SelectWriter();
}
