/*
 * Keeps, for a copy of many tables, which target each source table goes to and how its columns map
 * to fields, and creates the targets that do not exist yet. Loading checks the stored rows and
 * maps before they replace the current ones. For one item, PrepareDestItem comes first and decides
 * whether a table is created; ApplyItemFieldMap then follows that decision, and AfterConvertOne
 * builds outstanding indexes once the rows are in. The two flags FCreated and FIndexesPending
 * carry the decision between these calls, and one translator turns maps into text and back.
 */
#include "wizards/models/UTableItemMapDestColumnOptions.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "database/UCreateDestTableCommand.h"
#include "wizards/models/UDBSide.h"
#include "convert/UDestOptions.h"
#include "convert/UDestSetOptions.h"
#include "wizards/models/UFieldMapText.h"
#include "wizards/models/UFieldsMapStringTranslator.h"
#include "foundation/ULog.h"
#include "wizards/models/UNItemDestSetOptions.h"
#include "foundation/URttiUtil.h"
#include "wizards/models/USchemaContainOptions.h"
#include "wizards/models/USessionNameCheck.h"
#include "wizards/models/USourceItemsOptions.h"
#include "convert/USourceOptions.h"
#include "convert/USourceSetOptions.h"
#include "database/UTableCreateHelper.h"
#include "wizards/models/UTableSourceOptions.h"
#include "convert/UTableStruct.h"

#include <optional>

TTableItemMapDestColumnOptions::TTableItemMapDestColumnOptions()
    : FTranslator(std::make_unique<TFieldsMapStringTranslator>()), FCreateHelper(std::make_unique<TTableCreateHelper>())
{
}

TTableItemMapDestColumnOptions::~TTableItemMapDestColumnOptions() = default;

QString TTableItemMapDestColumnOptions::FieldsMapsText() const
{
    return CommaListText(FFieldsMaps.ToStringList());
}

namespace {
using TDestColumn = TTableItemMapDestColumnOptions;

// The rows of a non-empty "TableMaps", included rows only; nothing when the
// key is empty or the column has no rows to fill.
std::optional<QList<TItemMapItem>> ReadTableMaps(const TStoredKey &key, const TDestColumn &column)
{
    // No value and an empty list mean different things here. Blank text gives nullopt, and
    // StoreTableMaps leaves the rows alone; text whose rows are all excluded gives an empty list,
    // which does replace them.
    const QString text = key.Text();
    if (Trim(text).isEmpty() || !column.Items())
        return std::nullopt;
    QList<TItemMapItem> parsed;
    try {
        parsed = TItemMapItem::ParseList(text);
    } catch (const std::exception &e) {
        // The parser's message is wrapped so that the user also learns the file, section and key
        // the text came from.
        RaiseBadStoredValue(key.FileName, key.Section, key.Key, text,
                            QStringLiteral("cannot be read: ") + ExceptionMessage(e));
    }
    QList<TItemMapItem> rows;
    for (const TItemMapItem &item : std::as_const(parsed)) {
        if (!item.Include)
            continue;
        CheckSessionName(item.SourceItemName, QStringLiteral("source table"), key.Key, key.FileName);
        // The "to be created" marker stands in place of a table name, so it is not put through the
        // name check.
        if (!TItemMapItem::IsToBeCreated(item.DestItemName))
            CheckSessionName(item.DestItemName, QStringLiteral("target table"), key.Key, key.FileName);
        rows << item;
    }
    return rows;
}

// The rows are replaced as a whole, source names included, in the list that Items() points to.
// Nothing is merged with what was there.
void StoreTableMaps(TDestColumn &column, const std::optional<QList<TItemMapItem>> &rows)
{
    if (rows && column.Items())
        *column.Items() = *rows;
}

// The entries of a comma-delimited text as the comma-delimited form writes
// them: split at the commas outside double quotes, each entry trimmed, its
// quotes taken off and doubled quotes made single. Blanks inside an entry
// stay. An empty entry (a comma at either end, or two together) is no entry.
QStringList SplitQuotedCommaList(const QString &text)
{
    QStringList entries;
    QString entry;
    bool quoted = false;
    bool wasQuoted = false;
    // Blanks after the last character that was not a blank outside quotes.
    qsizetype keep = 0;
    // Cuts the blanks after the last kept character and starts the next entry. An empty text
    // counts as an entry only if it was quoted: two commas together add nothing, while a pair of
    // quotes between commas adds an empty entry, which ReadFieldsMaps then refuses for naming no
    // table.
    const auto finish = [&] {
        entry.truncate(keep);
        if (!entry.isEmpty() || wasQuoted)
            entries << entry;
        entry.clear();
        keep = 0;
        wasQuoted = false;
    };
    // For the text "A=x,y" , B=z with quotes around the first part, the comma after x is inside
    // quotes and is kept, the blank before the second comma is dropped by finish, and the blank
    // before B is skipped. The entries are A=x,y and B=z.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes is one literal quote; the extra step of i keeps
                // its second half from ending the quoted part.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    entry += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                entry += c;
            }
            // Inside quotes even a trailing blank counts as content, so the kept length follows
            // every character.
            keep = entry.size();
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            finish();
        } else if (c <= QLatin1Char(' ') && keep == 0 && entry.isEmpty()) {
            // Blanks before an entry.
        } else {
            // A blank is added but not yet counted in keep. In "Order Details " the inner blank is
            // counted once D arrives, while the last one stays beyond keep = 13 and is cut.
            entry += c;
            if (c > QLatin1Char(' '))
                keep = entry.size();
        }
    }
    finish();
    return entries;
}

// Column and field names of a stored field-map text, before they reach SQL.
// Only the names: a row of another shape fails when its item is applied,
// rather than the whole load.
void CheckFieldMapNames(const QString &mapText, const TStoredKey &key)
{
    // In a row the source column is part 1 and the target field part 2, counted from 0. Part 0 is
    // not a name and is passed over.
    for (const QString &row : mapText.split(QLatin1Char('|'))) {
        const QStringList parts = row.split(QLatin1Char(';'));
        if (parts.size() > 1)
            CheckSessionName(parts.at(1), QStringLiteral("source column"), key.Key, key.FileName);
        if (parts.size() > 2)
            CheckSessionName(parts.at(2), QStringLiteral("target field"), key.Key, key.FileName);
    }
}

QStringList ReadFieldsMaps(const TStoredKey &key, const TDestColumn &)
{
    // The text is kept unchanged for error messages, because the working copy may have its
    // separators replaced below.
    const QString stored = key.RawText();
    QString text = stored;
    // Older files separate a map's parts by "#".
    if (!text.contains(QLatin1Char(';')))
        text.replace(QLatin1Char('#'), QLatin1Char(';'));
    // The replacement above is made only when the whole text has no ";". So T=1#A#B becomes
    // T=1;A;B, but in T=1;Item#;B the "#" is part of a column name and stays.
    const QStringList entries = SplitQuotedCommaList(text);
    const auto refuse = [&](int index, const QString &why) {
        RaiseBadStoredValue(key.FileName, key.Section, key.Key, stored,
                            QStringLiteral("cannot be read: entry ") + QString::number(index + 1) + QStringLiteral(" \"")
                                + entries.at(index) + QStringLiteral("\" ") + why);
    };
    QStringList tables;
    for (int i = 0; i < entries.size(); ++i) {
        const QString &entry = entries.at(i);
        // Only the first "=" separates the table from its map; later ones belong to the map. A
        // missing "=" and one with nothing before it both leave the table name empty and are
        // refused.
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        const QString table = equals < 0 ? QString() : Trim(entry.left(equals));
        if (table.isEmpty())
            refuse(i, QStringLiteral("names no source table before \"=\""));
        // Each accepted entry adds exactly one table, so index j in tables is also the index of
        // its entry. With Orders as entry 1 and orders as entry 3, the message for entry 3 points
        // back to entry 1.
        for (int j = 0; j < tables.size(); ++j)
            if (QString::compare(tables.at(j), table, Qt::CaseInsensitive) == 0)
                refuse(i, QStringLiteral("names the source table of entry ") + QString::number(j + 1)
                              + QStringLiteral(" again"));
        tables << table;
        CheckSessionName(table, QStringLiteral("source table"), key.Key, key.FileName);
        CheckFieldMapNames(entry.mid(equals + 1), key);
    }
    return entries;
}
} // namespace

const TSessionKeys<TTableItemMapDestColumnOptions> &TTableItemMapDestColumnOptions::Keys()
{
    using T = TTableItemMapDestColumnOptions;
    // The table of keys is built on the first call and shared by saving, loading and comparing, so
    // a key added here takes part in all three.
    static const TSessionKeys<T> keys =
        TSessionKeys<T>()
            .KeyOf<std::optional<QList<TItemMapItem>>>(
                QStringLiteral("TableMaps"),
                [](const T &column) { return column.Items() ? TItemMapItem::ListText(*column.Items()) : QString(); },
                &ReadTableMaps, &StoreTableMaps,
                [](const T &a, const T &b) {
                    // Two columns without a row list are the same; one with a list and one without
                    // are not, even if that list is empty.
                    if (!a.Items() || !b.Items())
                        return !a.Items() == !b.Items();
                    if (a.Items()->size() != b.Items()->size())
                        return false;
                    for (qsizetype i = 0; i < a.Items()->size(); ++i)
                        if (!a.Items()->at(i).SameAs(b.Items()->at(i)))
                            return false;
                    return true;
                })
            .KeyOf<QStringList>(
                QStringLiteral("FieldsMaps"), &T::FieldsMapsText, &ReadFieldsMaps,
                [](T &column, const QStringList &entries) {
                    // Clearing first makes a second load replace the maps instead of adding to
                    // them.
                    column.FFieldsMaps.Clear();
                    column.FFieldsMaps.AddStrings(entries);
                },
                [](const T &a, const T &b) { return a.FFieldsMaps.Equals(b.FFieldsMaps); });
    return keys;
}

void TTableItemMapDestColumnOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    Keys().Save(*this, fileName, sectionName);
}

void TTableItemMapDestColumnOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    Keys().Load(*this, fileName, sectionName);
}

bool TTableItemMapDestColumnOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<TTableItemMapDestColumnOptions>(other);
    return Keys().Same(*this, that) && TItemMapDestColumnOptions::IsEqual(other);
}

QString TTableItemMapDestColumnOptions::GetDestNameOfRow(int row) const
{
    if (!Items() || row < 0 || row >= Items()->size())
        throw Exception(QStringLiteral("TTableItemMapDestColumnOptions.GetDestNameOfRow(") + QString::number(row)
                        + QStringLiteral(")"));
    const QString name = Items()->at(row).DestItemName;
    return name.isEmpty() ? TItemMapItem::ToBeCreated() : name;
}

TSchemaContainOptions *TTableItemMapDestColumnOptions::Container() const
{
    auto *destSet = TRttiUtil::Cast<TNItemDestSetOptions>(DestSetOptions());
    if (!destSet)
        throw Exception(QStringLiteral("TTableItemMapDestColumnOptions: no destination set"));
    return TRttiUtil::Cast<TSchemaContainOptions>(destSet->ContainOptions());
}

// The command is kept for the life of the column. CreateIndexes in AfterConvertOne has to reach
// the same object on which PrepareDestItem called CreateFromTable, so it must not be made anew
// between the two.
TCreateDestTableCommand &TTableItemMapDestColumnOptions::Command()
{
    // Made on first use: the sides are needed only when a table is created.
    if (!FCommand) {
        TDBSide &target = RequireTargetDBSide();
        FCommand = std::make_unique<TCreateDestTableCommand>(&target.RequireSqlExecutor(), target.DBType,
                                                             &RequireSourceDBSide().RequireDictionary());
    }
    return *FCommand;
}

QString TTableItemMapDestColumnOptions::PrepareDestItem(const QString &destName)
{
    // Both flags are reset before anything can throw or return, so an item going into an existing
    // table never inherits the state of an item that created one.
    FCreated = false;
    FIndexesPending = false;
    TSchemaContainOptions *container = Container();
    // The container is brought up to date for each item before IsNewItem is asked, since an
    // earlier item of the same copy may have created a table in the meantime.
    container->AfterLoad();
    if (!container->IsNewItem(destName))
        return destName;
    FCreated = true;
    const QString targetSchema = container->GetSchemaName();
    TSourceOptions *source = SourceSetOptions() ? SourceSetOptions()->ItemSourceOptions() : nullptr;
    if (!source)
        throw Exception(QStringLiteral("TTableItemMapDestColumnOptions: no source for \"") + destName
                        + QStringLiteral("\""));
    // A table source can be described by database kind, schema and table name, so the command can
    // work from the source dictionary. This is the only path that leaves indexes to be made.
    if (auto *table = dynamic_cast<TTableSourceOptions *>(source)) {
        const QString created = Command().CreateFromTable(table->GetDBType(), table->GetSchemaName(),
                                                          table->GetTableName(), RequireTargetDBSide().DBType,
                                                          targetSchema, destName);
        // Set only after the creation has returned: if it throws, AfterConvertOne finds nothing to
        // do.
        FIndexesPending = true;
        return created;
    }
    // Any other source knows only its columns and their field types: they
    // are typed for the target kind and the table is made from them.
    source->RefreshTableStruct();
    // The mapped fields stay in the helper, where MappedFields() collects them on the next line,
    // so the two calls belong together and in this order.
    FCreateHelper->MapFieldTypes(source->TableStruct()->GetFieldTypes(), RequireTargetDBSide().DBType);
    return Command().CreateFromFields(targetSchema, destName, FCreateHelper->MappedFields());
}

void TTableItemMapDestColumnOptions::AfterConvertOne()
{
    if (!FIndexesPending)
        return;
    // Cleared before the statements run, so that a failure in them is not repeated by a later
    // call.
    FIndexesPending = false;
    Command().CreateIndexes();
}

// FCreated comes from the last PrepareDestItem, so that call must have been made for this same
// item.
void TTableItemMapDestColumnOptions::ApplyItemFieldMap(const QString &sourceItemName)
{
    if (FCreated)
        ApplyCreatedFieldMap(sourceItemName);
    else
        ApplyStoredFieldMap(sourceItemName);
}

void TTableItemMapDestColumnOptions::ApplyCreatedFieldMap(const QString &sourceItemName)
{
    TSourceOptions *source = SourceSetOptions()->ItemSourceOptions();
    TDestOptions *dest = DestSetOptions()->ItemDestOptions();
    // Both sides must be complete before the translator is asked for its text: all source columns
    // selected, and the target items filled from the new table.
    source->SelectAllColumns();
    dest->FillItems();
    FTranslator->SourceOptions = source;
    FTranslator->DestOptions = dest;
    // The map is recorded under the source table's name, so a later SaveToFile writes it with the
    // others.
    FFieldsMaps.SetValues(sourceItemName, FTranslator->GetMapText());
}

void TTableItemMapDestColumnOptions::ApplyStoredFieldMap(const QString &sourceItemName)
{
    const QString text = FFieldsMaps.Values(sourceItemName);
    // The translator is pointed at the current item's options before either SetMapText below,
    // because the same translator serves every item.
    FTranslator->SourceOptions = SourceSetOptions()->ItemSourceOptions();
    FTranslator->DestOptions = DestSetOptions()->ItemDestOptions();
    if (Trim(text).isEmpty()) {
        TLog::Global()->Info(QStringLiteral("No field map is stored for \"") + sourceItemName
                             + QStringLiteral("\": every column goes into the target field of its name."));
        // The map made by name is applied but not put into FFieldsMaps, so it is not saved and is
        // worked out afresh for the next copy.
        FTranslator->SetMapText(MapByName(sourceItemName));
        return;
    }
    FTranslator->SetMapText(text);
}

QString TTableItemMapDestColumnOptions::MapByName(const QString &sourceItemName) const
{
    TSourceOptions *source = SourceSetOptions()->ItemSourceOptions();
    TDestOptions *dest = DestSetOptions()->ItemDestOptions();
    dest->FillItems();
    // An existing table may hold its fields in another order than the source
    // its columns: a column goes into the field of its name (ignoring case,
    // as Access compares names), never into the field at its position.
    const auto fieldOf = [dest](const QString &name) {
        // The first field that matches wins, and its index is returned; -1 means there is none.
        for (int i = 0; i < dest->GetItemCount(); ++i)
            if (QString::compare(dest->GetItemName(i), name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    QList<TFieldMapRow> rows;
    // With source columns Id, Name and target fields name, ID, the column Id finds field 1 and
    // Name finds field 0, so the rows are Id to ID and Name to name.
    for (const QString &column : std::as_const(source->OriginColumns)) {
        int field = fieldOf(Trim(column));
        // The normalized name is only a second try, so a field that bears the column's name as it
        // stands is preferred.
        if (field < 0)
            field = fieldOf(TFieldMapText::NormalizeFieldName(Trim(column)));
        // The error comes before any row reaches the translator, so no partial map is applied.
        if (field < 0)
            throw Exception(QStringLiteral("The target table \"") + dest->GetDestItemName()
                            + QStringLiteral("\" has no field named as the column \"") + column
                            + QStringLiteral("\" of the source table \"") + sourceItemName
                            + QStringLiteral("\", and the session stores no field map for that table (FieldsMaps)."));
        TFieldMapRow row;
        row.Include = true;
        row.SourceField = column;
        // The name is taken from the target item, in the target's own spelling, and the format
        // comes from that same item.
        row.DestField = dest->GetItemName(field);
        row.Format = dest->GetItemFormat(field);
        rows << row;
    }
    return TFieldMapText::Format(rows);
}
