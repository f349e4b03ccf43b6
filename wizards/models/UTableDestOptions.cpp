/*
 * Describes one database table as the destination of a copy and picks the writer that fills it.
 * Settings are spread over the schema options, the table options and the base class's item list,
 * one item per chosen field. After they are loaded, AfterLoad fills the shared table structure
 * from them. CreateWriters then makes both writers, and SelectWriter hands the structure to the
 * one in use: the SQL file writer when a file name is set, else the database writer. FreeWriters
 * drops both.
 */
#include "wizards/models/UTableDestOptions.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "database/UDBConvertObjectFactory.h"
#include "wizards/models/UDBSide.h"
#include "wizards/models/UDBTableStruct.h"
#include "database/UDBWriter.h"
#include "formats/UDateFormatMatcher.h"
#include "wizards/models/UDestSchemaOptions.h"
#include "wizards/models/UDestTableOptions.h"
#include "wizards/models/USessionNameCheck.h"
#include "wizards/models/USqlWriter.h"
#include "foundation/UStringUtil.h"

namespace {

// ";" when the text holds one; else the first of ",", "#", "*" found in that
// order of tests; else ";".
QChar FieldSeparatorOf(const QString &text)
{
    // A semicolon wins even when other candidates occur, so the comma in "PRICE;NUMBER(10,2);;"
    // stays part of the type.
    if (text.contains(QLatin1Char(';')))
        return QLatin1Char(';');
    for (QChar c : {QLatin1Char(','), QLatin1Char('#'), QLatin1Char('*')})
        if (text.contains(c))
            return c;
    return QLatin1Char(';');
}
} // namespace

TTableDestOptions::TTableDestOptions()
    : FSide(&RequireTargetDBSide()), FSchemaOptions(std::make_unique<TDestSchemaOptions>()),
      FTableOptions(std::make_unique<TDestTableOptions>()), FDestStruct(std::make_unique<TDBTableStruct>())
{
    // The schema name is held in both option objects. This line, SetSchemaName and LoadFromFile
    // keep the two copies equal, so a new way of changing the schema has to set both.
    FTableOptions->SchemaName = FSchemaOptions->SchemaName;
    FDestStruct->SetDBObject(FSide);
    // The matcher and the writers receive a plain pointer to this structure. AfterLoad therefore
    // clears and refills it in place and does not replace it.
    FMatcher = std::make_unique<TTableDateFormatMatcher>(FDestStruct.get());
    SetDateFormatMatcher(FMatcher.get());
}

TTableDestOptions::~TTableDestOptions()
{
    // The qualified name spells out that the call stops at this class, since a destructor does not
    // reach overrides in subclasses.
    TTableDestOptions::FreeWriters();
}

QString TTableDestOptions::GetSchemaName() const
{
    return FSchemaOptions->SchemaName;
}

void TTableDestOptions::SetSchemaName(const QString &name)
{
    FSchemaOptions->SchemaName = name;
    FTableOptions->SchemaName = name;
}

QString TTableDestOptions::GetTableName() const
{
    return FTableOptions->TableName;
}

void TTableDestOptions::SetTableName(const QString &name)
{
    FTableOptions->TableName = name;
}

QString TTableDestOptions::GetLoadType() const
{
    return TDestTableOptions::StoredLoadType(FTableOptions->LoadType);
}

void TTableDestOptions::SetLoadType(const QString &loadType)
{
    FTableOptions->LoadType = loadType;
}

QString TTableDestOptions::GetUpdateKey() const
{
    return FTableOptions->UpdateKey;
}

void TTableDestOptions::SetUpdateKey(const QString &key)
{
    FTableOptions->UpdateKey = key;
}

QString TTableDestOptions::GetSqlFileName() const
{
    return FTableOptions->SqlFileName;
}

void TTableDestOptions::SetSqlFileName(const QString &fileName)
{
    FTableOptions->SqlFileName = fileName;
}

QString TTableDestOptions::GetSqlFileEncoding() const
{
    return FTableOptions->SqlFileEncoding;
}

void TTableDestOptions::SetSqlFileEncoding(const QString &encoding)
{
    FTableOptions->SqlFileEncoding = encoding;
}

QStringList TTableDestOptions::GetDBTypes() const
{
    return FDestStruct->FieldDBTypes.ToStringList();
}

QStringList TTableDestOptions::GetAllFieldNames() const
{
    return FDestStruct->AllFieldNames.ToStringList();
}

QString TTableDestOptions::DestFieldsText() const
{
    QStringList entries;
    for (int i = 0; i < GetItemCount(); ++i) {
        const QString name = GetItemName(i);
        // The type is looked up by field name, not by position, because the items may be only some
        // of the table's fields.
        entries << name + QLatin1Char(';') + FDestStruct->FieldDBTypes.Values(name) + QLatin1Char(';')
                       + GetItemFormat(i) + QLatin1Char(';') + GetItemOption(i);
    }
    return entries.join(QLatin1Char('|'));
}

// Splits the stored text into items without touching the object. On failure it returns an empty
// list and sets badEntry to the zero-based entry: "A;int;;|B;int" gives 1, as the second entry has
// two parts. On success, and for empty text, badEntry is -1.
QList<TDestItemInfo> TTableDestOptions::ParseDestFields(const QString &text, int &badEntry)
{
    badEntry = -1;
    QList<TDestItemInfo> items;
    if (text.isEmpty())
        return items;
    // The separator is chosen once for the whole text, so all entries have to share it.
    const QChar separator = FieldSeparatorOf(text);
    const QStringList entries = SplitText(text, QLatin1Char('|'));
    for (int i = 0; i < entries.size(); ++i) {
        const QStringList parts = entries.at(i).split(separator);
        if (parts.size() < 3) {
            badEntry = i;
            return {};
        }
        TDestItemInfo item;
        item.Name = parts.at(0);
        // Three parts carry no format: "ID;int;x" gives option x, while "ID;int;auto detect;"
        // gives that format and an empty option. The type in the second part is not read back,
        // since types come from the table structure.
        if (parts.size() == 3) {
            item.Option = parts.at(2);
        } else {
            item.Format = parts.at(2);
            item.Option = parts.at(3);
        }
        items << item;
    }
    return items;
}

void TTableDestOptions::ReadDestFields(const QString &text, const QString &fileName)
{
    int badEntry = -1;
    const QList<TDestItemInfo> items = ParseDestFields(text, badEntry);
    if (badEntry >= 0)
        throw Exception(QStringLiteral("TTableDestOptions.LoadFromFile, Parse Fields Error."));
    // Every name is checked before ClearItems, so a refused text leaves the current items as they
    // were.
    for (const TDestItemInfo &item : items)
        CheckSessionName(item.Name, QStringLiteral("target field"), QStringLiteral("DestFields"), fileName);
    ClearItems();
    for (const TDestItemInfo &item : items)
        AddStoredItem(item);
}

namespace {
// "DestFields", or the older "Fields" when it is empty.
QList<TDestItemInfo> ReadStoredDestFields(const TStoredKey &stored, const TTableDestOptions &)
{
    // From here on the text, and the key named in a parse error, belong to whichever key was
    // picked.
    const TStoredKey key = stored.Text().isEmpty() ? stored.Other(QStringLiteral("Fields")) : stored;
    const QString text = key.Text();
    int badEntry = -1;
    QList<TDestItemInfo> items = TTableDestOptions::ParseDestFields(text, badEntry);
    if (badEntry >= 0)
        RaiseBadStoredValue(key.FileName, key.Section, key.Key, text,
                            QStringLiteral("cannot be read: TTableDestOptions.LoadFromFile, Parse Fields Error. "
                                           "(every entry between \"|\" needs at least three parts)"));
    for (const TDestItemInfo &item : std::as_const(items))
        CheckSessionName(item.Name, QStringLiteral("target field"), QStringLiteral("DestFields"), key.FileName);
    return items;
}

void StoreDestFields(TTableDestOptions &options, const QList<TDestItemInfo> &items)
{
    // Stored items replace the current ones; without the clear, a second load would append to the
    // first.
    options.ClearItems();
    for (const TDestItemInfo &item : items)
        options.AddStoredItem(item);
}
} // namespace

const TSessionKeys<TTableDestOptions> &TTableDestOptions::Keys()
{
    using T = TTableDestOptions;
    // The comparison names the base class's IsEqual explicitly. A plain virtual call would enter
    // this class's IsEqual, which calls Same on these keys and would recurse without end.
    static const TSessionKeys<T> keys = TSessionKeys<T>().KeyOf<QList<TDestItemInfo>>(
        QStringLiteral("DestFields"), &T::DestFieldsText, &ReadStoredDestFields, &StoreDestFields,
        // The items compare by name, format and option.
        [](const T &a, const T &b) { return a.TDestOptions::IsEqual(&b); });
    return keys;
}

void TTableDestOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    FSchemaOptions->SaveToFile(fileName, sectionName);
    FTableOptions->SaveToFile(fileName, sectionName);
    Keys().Save(*this, fileName, sectionName);
}

void TTableDestOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    FSchemaOptions->LoadFromFile(fileName, sectionName);
    FTableOptions->LoadFromFile(fileName, sectionName);
    // The schema options are loaded by now, so the table options can take over their schema name.
    FTableOptions->SchemaName = FSchemaOptions->SchemaName;
    Keys().Load(*this, fileName, sectionName);
}

bool TTableDestOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<TTableDestOptions>(other);
    return FSchemaOptions->IsEqual(that.FSchemaOptions.get()) && FTableOptions->IsEqual(that.FTableOptions.get())
           && Keys().Same(*this, that);
}

void TTableDestOptions::AfterLoad()
{
    // Clearing comes before the name test, so an empty table name leaves an empty structure and
    // not the previous table's fields.
    FDestStruct->Clear();
    if (Trim(GetTableName()).isEmpty())
        return;
    // FillStruct takes no arguments; what describes the table is set on the structure beforehand.
    FDestStruct->SchemaName = GetSchemaName();
    FDestStruct->TableName = GetTableName();
    FDestStruct->LoadType = GetLoadType();
    FDestStruct->UpdateKey = GetUpdateKey();
    FDestStruct->FillStruct();
    // With chosen items, their names, formats and options replace what FillStruct left. Without
    // items the structure stays as filled.
    if (GetItemCount() > 0) {
        FDestStruct->SetFieldNames(ItemNames());
        FDestStruct->DateFormats = *ItemFormats();
        FDestStruct->NullIfTexts = *ItemOptions();
    }
}

QString TTableDestOptions::GetDescription() const
{
    return TDestOptions::GetDescription() + CRLF + QStringLiteral("Dest Field Type:") + CRLF
           + FDestStruct->GetFieldTypes().Text() + CRLF + QStringLiteral("Dest All Field DB Type:") + CRLF
           + FDestStruct->FieldDBTypes.Text();
}

void TTableDestOptions::CreateWriters()
{
    // Both writers are made here because the choice falls later, in SelectWriter, which uses them
    // without a null test and so must run after this.
    FDBWriter = FSide->RequireConvertFactory().CreateWriter();
    FSqlWriter = std::make_unique<TSqlWriter>();
}

void TTableDestOptions::FreeWriters()
{
    // The base class was given a plain pointer to one of these writers, so its own cleanup runs
    // while both still exist.
    TDestOptions::FreeWriters();
    FDBWriter.reset();
    FSqlWriter.reset();
}

void TTableDestOptions::SelectWriter()
{
    if (!GetSqlFileName().isEmpty()) {
        FSqlWriter->SetFileName(GetSqlFileName());
        FSqlWriter->SetEncoding(GetSqlFileEncoding());
        FSqlWriter->InitByDestTableStruct(FDestStruct.get());
        SetDataWriter(FSqlWriter.get());
    } else {
        FDBWriter->SetTableStruct(FDestStruct.get());
        SetDataWriter(FDBWriter.get());
    }
}

bool TTableDestOptions::NeedConvert() const
{
    // The comparison is case-sensitive and uses the text returned by StoredLoadType, not the raw
    // field.
    return GetLoadType() != QLatin1String("Struct Only");
}

QString TTableDestOptions::GetDestText() const
{
    QString table = Trim(GetTableName());
    // Schema "dbo" and table "Orders" give "dbo.Orders"; an empty schema gives the table name
    // without a dot.
    const QString schema = Trim(GetSchemaName());
    if (!schema.isEmpty())
        table = schema + QLatin1Char('.') + table;
    return QStringLiteral("DB: ") + FSide->ConnectionName() + QStringLiteral(", Table: ") + table;
}

QString TTableDestOptions::GetDestItemName() const
{
    return Trim(GetTableName());
}

void TTableDestOptions::FillItems()
{
    // Replaces the current choice with all fields of the structure, so the structure has to be
    // filled first; an empty one leaves no items.
    ClearItems();
    for (const QString &name : FDestStruct->AllFieldNames) {
        TDestItemInfo item;
        item.Name = name;
        // TSqlWriter treats this text as no stated format and leaves the format to the sample
        // rows.
        item.Format = QStringLiteral("auto detect");
        AddItem(item);
    }
}
