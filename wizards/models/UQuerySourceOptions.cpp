/*
 * Lets a typed SQL text serve as a copy source, provided that its compiled form returns rows and
 * is reported as read-only. The text is stored as typed; trimming and the removal of a final
 * semicolon are done afresh whenever it is checked or used. The field structure and the reader
 * each take this cleaned text, and each path repeats the check just before using it. The structure
 * and the reader have to be created before names are applied or the reader is configured.
 */
#include "wizards/models/UQuerySourceOptions.h"

#include "foundation/UStringUtil.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserFailure.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UDBReader.h"
#include "wizards/models/UDBSide.h"
#include "wizards/models/UDBTableStruct.h"
#include "wizards/models/USourceQueryOptions.h"
#include "platform/dac/Uni.h"

namespace {

const QString RefusalStart = QStringLiteral("Only a query that returns rows without changing data can be a copy source: ");

} // namespace

void CheckRowReturningQuery(TUniConnection *connection, const QString &sql)
{
    // Text made only of white space counts as empty. This is tested before the connection, so an
    // empty query gets the user's message even when there is no connection.
    const QString text = Trim(sql);
    if (text.isEmpty())
        throw EUserFailure(RefusalStart + QStringLiteral("the query text is empty."));
    if (!connection)
        throw Exception(QStringLiteral("The source side has no connection to check the query on."));
    TUniQuery query(connection);
    query.SetUniDirectional(true);
    query.SetFetchRows(1);
    // A text the engine cannot compile (or that holds a second statement)
    // raises the engine's own message here, before anything runs.
    query.SetSQL(text);
    try {
        query.Prepare();
    } catch (const EUserFailure &) {
        // A failure already meant for the user passes unchanged. Other standard exceptions are
        // rewrapped below with their message kept, so a rejected text reaches the caller as one
        // exception type.
        throw;
    } catch (const std::exception &e) {
        throw EUserFailure(ExceptionMessage(e));
    }
    if (!query.IsQuery())
        throw EUserFailure(RefusalStart + QStringLiteral("this statement returns no rows:") + CRLF + text);
    // A statement can return rows and still write (INSERT ... RETURNING). The
    // compiled statement tells without running it, so a connection that
    // takes no writes at all (a genuine Access file) is asked nothing it
    // would refuse.
    if (!query.IsReadOnly())
        throw EUserFailure(RefusalStart + QStringLiteral("this statement changes data:") + CRLF + text);
}

TQuerySourceOptions::TQuerySourceOptions() : FQueryOptions(std::make_unique<TSourceQueryOptions>())
{
    // The destination page proposes a target table of this name.
    ItemNameText = QStringLiteral("Data");
    SecondItemNameText = QStringLiteral("Data");
}

TQuerySourceOptions::~TQuerySourceOptions() = default;

TDBTableStruct *TQuerySourceOptions::DBTableStruct() const
{
    // The cast is unchecked and relies on CreateTableStruct, which builds a TDBTableStruct.
    return static_cast<TDBTableStruct *>(TableStruct());
}

TDBReader *TQuerySourceOptions::DBReader() const
{
    // Also unchecked: the source side's factory has to supply a TDBReader. A null reader stays
    // null, which ConfigDataReader tests for.
    return static_cast<TDBReader *>(Reader());
}

QString TQuerySourceOptions::GetSql() const
{
    return FQueryOptions->Sql;
}

void TQuerySourceOptions::SetSql(const QString &sql)
{
    FQueryOptions->Sql = sql;
}

QString TQuerySourceOptions::ReaderSql() const
{
    return ReaderSqlOf(GetSql());
}

QString TQuerySourceOptions::ReaderSqlOf(const QString &text)
{
    // One semicolon at most is removed, and nothing is trimmed after that: " SELECT 1; " becomes
    // "SELECT 1", while "SELECT 1;;" keeps one semicolon and "SELECT 1 ;" keeps the space before
    // it.
    QString sql = Trim(text);
    if (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    return sql;
}

void TQuerySourceOptions::CheckSourceQuery(const QString &sql)
{
    CheckRowReturningQuery(RequireSourceDBSide().Connection(), ReaderSqlOf(sql));
}

void TQuerySourceOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TSourceOptions::SaveToFile(fileName, sectionName);
    FQueryOptions->SaveToFile(fileName, sectionName);
}

void TQuerySourceOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TSourceOptions::LoadFromFile(fileName, sectionName);
    FQueryOptions->LoadFromFile(fileName, sectionName);
}

bool TQuerySourceOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<TQuerySourceOptions>(other);
    if (!FQueryOptions->IsEqual(that.FQueryOptions.get()))
        return false;
    return TSourceOptions::IsEqual(other);
}

QString TQuerySourceOptions::GetDescription() const
{
    const TTableStruct *table = TableStruct();
    // Without a structure the heading is still written, followed by an empty list.
    return TSourceOptions::GetDescription() + CRLF + QStringLiteral("Source Field Type:") + CRLF
           + (table ? table->GetFieldTypes().Text() : QString());
}

std::unique_ptr<TTableStruct> TQuerySourceOptions::CreateTableStruct()
{
    auto table = std::make_unique<TDBTableStruct>();
    table->SetDBObject(&RequireSourceDBSide());
    return table;
}

std::unique_ptr<TDataReader> TQuerySourceOptions::CreateDataReader()
{
    return RequireSourceDBSide().RequireConvertFactory().CreateReader();
}

void TQuerySourceOptions::ConfigDataReader()
{
    TDBReader *reader = DBReader();
    if (!reader)
        throw Exception(QStringLiteral("TQuerySourceOptions: no data reader"));
    const QString sql = ReaderSql();
    // The check throws before the reader is touched, so a refused query leaves the reader's former
    // type and text in place.
    CheckSourceQuery(sql);
    reader->SourceType = QStringLiteral("Query");
    reader->Sql = sql;
}

void TQuerySourceOptions::ApplySelectedNames()
{
    // The structure comes from the same text the reader runs, so both get
    // the same verdict of the check.
    const QString sql = ReaderSql();
    CheckSourceQuery(sql);
    // Field names and types are fetched into the existing structure, so it must have been created
    // by now.
    DBTableStruct()->FetchFieldNamesAndTypes(sql);
}

QString TQuerySourceOptions::GetSourceText() const
{
    const QString sql = GetSql();
    // A text of 84 characters is shown whole. One of 85 is cut to 80 plus the four of " ...", so
    // the result never exceeds 84.
    if (sql.size() >= 85)
        return sql.left(80) + QStringLiteral(" ...");
    return sql;
}

QString TQuerySourceOptions::GetItemName() const
{
    return ItemNameText;
}

void TQuerySourceOptions::SetItemName(const QString &name)
{
    // Both names move together, as in the constructor. The SQL text is not affected by a new name.
    ItemNameText = name;
    SecondItemNameText = name;
}

// Parameters are not kept: setting one does nothing, and reading one gives an empty string for
// every key.
void TQuerySourceOptions::SetParam(const QString &, const QString &) {}

QString TQuerySourceOptions::GetParam(const QString &) const
{
    return QString();
}
