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

TTableItemMapDestColumnOptions::TTableItemMapDestColumnOptions()
    : FTranslator(std::make_unique<TFieldsMapStringTranslator>()), FCreateHelper(std::make_unique<TTableCreateHelper>())
{
}

TTableItemMapDestColumnOptions::~TTableItemMapDestColumnOptions() = default;

QString TTableItemMapDestColumnOptions::FieldsMapsText() const
{
    return CommaListText(FFieldsMaps.ToStringList());
}

void TTableItemMapDestColumnOptions::ReadFieldsMaps(const QString &text)
{
    QString source = text;
    if (!source.contains(QLatin1Char(';')))
        source.replace(QLatin1Char('#'), QLatin1Char(';'));
    // The entries are read as the comma-delimited form wrote them, so table
    // and field names with blanks, commas or quotes come back whole.
    FFieldsMaps.Clear();
    FFieldsMaps.AddStrings(ReadCommaList(source));
}

void TTableItemMapDestColumnOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("TableMaps"), Items() ? TItemMapItem::ListText(*Items()) : QString());
    ini.WriteString(sectionName, QStringLiteral("FieldsMaps"), FieldsMapsText());
}

void TTableItemMapDestColumnOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TIniFile ini(fileName);
    const QString tableMaps = ini.ReadString(sectionName, QStringLiteral("TableMaps"), QString());
    if (!Trim(tableMaps).isEmpty() && Items()) {
        QList<TItemMapItem> parsed;
        try {
            parsed = TItemMapItem::ParseList(tableMaps);
        } catch (const std::exception &e) {
            RaiseBadStoredValue(fileName, sectionName, QStringLiteral("TableMaps"), tableMaps,
                                QStringLiteral("cannot be read: ") + ExceptionMessage(e));
        }
        QList<TItemMapItem> rows;
        for (const TItemMapItem &item : parsed) {
            if (!item.Include)
                continue;
            CheckSessionName(item.SourceItemName, QStringLiteral("source table"), QStringLiteral("TableMaps"),
                             fileName);
            if (!TItemMapItem::IsToBeCreated(item.DestItemName))
                CheckSessionName(item.DestItemName, QStringLiteral("target table"), QStringLiteral("TableMaps"),
                                 fileName);
            rows << item;
        }
        *Items() = rows;
    }
    ReadFieldsMaps(Trim(ini.ReadRawString(sectionName, QStringLiteral("FieldsMaps"), QString())));
    for (int i = 0; i < FFieldsMaps.Count(); ++i) {
        CheckSessionName(FFieldsMaps.Names(i), QStringLiteral("source table"), QStringLiteral("FieldsMaps"), fileName);
        CheckFieldMapNames(FFieldsMaps.ValueFromIndex(i), fileName);
    }
}

void TTableItemMapDestColumnOptions::CheckFieldMapNames(const QString &mapText, const QString &fileName)
{
    // Only the names: a row of another shape fails when its item is applied,
    // as it always did, rather than the whole load.
    for (const QString &row : mapText.split(QLatin1Char('|'))) {
        const QStringList parts = row.split(QLatin1Char(';'));
        if (parts.size() > 1)
            CheckSessionName(parts.at(1), QStringLiteral("source column"), QStringLiteral("FieldsMaps"), fileName);
        if (parts.size() > 2)
            CheckSessionName(parts.at(2), QStringLiteral("target field"), QStringLiteral("FieldsMaps"), fileName);
    }
}

bool TTableItemMapDestColumnOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<TTableItemMapDestColumnOptions>(other);
    return FFieldsMaps.Equals(that.FFieldsMaps) && TItemMapDestColumnOptions::IsEqual(other);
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
    FCreated = false;
    FIndexesPending = false;
    TSchemaContainOptions *container = Container();
    container->AfterLoad();
    if (!container->IsNewItem(destName))
        return destName;
    FCreated = true;
    const QString targetSchema = container->GetSchemaName();
    TSourceOptions *source = SourceSetOptions() ? SourceSetOptions()->ItemSourceOptions() : nullptr;
    if (!source)
        throw Exception(QStringLiteral("TTableItemMapDestColumnOptions: no source for \"") + destName
                        + QStringLiteral("\""));
    if (auto *table = dynamic_cast<TTableSourceOptions *>(source)) {
        const QString created = Command().CreateFromTable(table->GetDBType(), table->GetSchemaName(),
                                                          table->GetTableName(), RequireTargetDBSide().DBType,
                                                          targetSchema, destName);
        FIndexesPending = true;
        return created;
    }
    // Any other source knows only its columns and their field types: they
    // are typed for the target kind and the table is made from them.
    source->RefreshTableStruct();
    FCreateHelper->MapFieldTypes(source->TableStruct()->GetFieldTypes(), RequireTargetDBSide().DBType);
    return Command().CreateFromFields(targetSchema, destName, FCreateHelper->MappedFields());
}

void TTableItemMapDestColumnOptions::AfterConvertOne()
{
    if (!FIndexesPending)
        return;
    FIndexesPending = false;
    Command().CreateIndexes();
}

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
    source->SelectAllColumns();
    dest->FillItems();
    FTranslator->SourceOptions = source;
    FTranslator->DestOptions = dest;
    FFieldsMaps.SetValues(sourceItemName, FTranslator->GetMapText());
}

void TTableItemMapDestColumnOptions::ApplyStoredFieldMap(const QString &sourceItemName)
{
    const QString text = FFieldsMaps.Values(sourceItemName);
    FTranslator->SourceOptions = SourceSetOptions()->ItemSourceOptions();
    FTranslator->DestOptions = DestSetOptions()->ItemDestOptions();
    if (Trim(text).isEmpty()) {
        TLog::Global()->Info(QStringLiteral("No field map is stored for \"") + sourceItemName
                             + QStringLiteral("\": every column goes into the target field of its name."));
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
        for (int i = 0; i < dest->GetItemCount(); ++i)
            if (QString::compare(dest->GetItemName(i), name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    QList<TFieldMapRow> rows;
    for (const QString &column : std::as_const(source->OriginColumns)) {
        int field = fieldOf(Trim(column));
        if (field < 0)
            field = fieldOf(TFieldMapText::NormalizeFieldName(Trim(column)));
        if (field < 0)
            throw Exception(QStringLiteral("The target table \"") + dest->GetDestItemName()
                            + QStringLiteral("\" has no field named as the column \"") + column
                            + QStringLiteral("\" of the source table \"") + sourceItemName
                            + QStringLiteral("\", and the session stores no field map for that table (FieldsMaps)."));
        TFieldMapRow row;
        row.Include = true;
        row.SourceField = column;
        row.DestField = dest->GetItemName(field);
        row.Format = dest->GetItemFormat(field);
        rows << row;
    }
    return TFieldMapText::Format(rows);
}
