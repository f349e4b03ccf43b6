/*
 * Describes a live table or query by asking the database itself: declared types come from the
 * dictionary, names and field types from the fields of an opened query. A side has to be set
 * before either fill call, since both go through Side(), which raises without one. FillStruct also
 * needs SchemaName and TableName and ends in FetchFieldNamesAndTypes, which can be called alone
 * with another statement.
 */
#include "wizards/models/UDBTableStruct.h"

#include "platform/rtl/Exception.h"
#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"
#include "foundation/ULog.h"
#include "platform/dac/Uni.h"

TDBTableStruct::TDBTableStruct() = default;
TDBTableStruct::~TDBTableStruct() = default;

void TDBTableStruct::SetDBObject(TDBSide *side)
{
    // A null side is kept too; the database kind then stays at its last value.
    FSide = side;
    if (side)
        SetDBType(side->DBType);
}

TDBSide &TDBTableStruct::Side() const
{
    if (!FSide)
        throw Exception(QStringLiteral("TDBTableStruct: no database side is set"));
    return *FSide;
}

void TDBTableStruct::FillStruct()
{
    TDBSide &side = Side();
    TLog::Global()->Info(QStringLiteral("TDBTableStruct.FillStruct, DBType: ") + DBType());
    TDBDictionary &dictionary = side.RequireDictionary();
    {
        std::unique_ptr<TStringList> types = dictionary.GetDBFieldTypes(SchemaName, TableName);
        // When the dictionary returns no list, FieldDBTypes becomes empty instead of keeping the
        // previous table's types.
        FieldDBTypes = types ? *types : TStringList();
    }
    TLog::Global()->Info(QStringLiteral("TDBTableStruct.FillStruct, GetFieldDBTypes: ") + SchemaName
                         + QLatin1Char('.') + TableName);
    // The condition is appended as plain text, so the dictionary's select must not already end in
    // a WHERE or ORDER BY clause.
    const QString sql = dictionary.GetSelectAllSql(SchemaName, TableName) + QStringLiteral(" where 1=0");
    FetchFieldNamesAndTypes(sql);
    TLog::Global()->Info(QStringLiteral("TDBTableStruct.FillStruct, FetchFieldNamesAndTypes: ") + sql);
}

void TDBTableStruct::FetchFieldNamesAndTypes(const QString &sql)
{
    // Cleared before the connection check, so a failed call does not leave the last table's fields
    // behind.
    AllFieldNames.Clear();
    FieldNames.Clear();
    ClearFieldTypes();
    TUniConnection *connection = Side().Connection();
    if (!connection)
        throw Exception(QStringLiteral("TDBTableStruct: the ") + Side().Role
                        + QStringLiteral(" side has no connection"));
    TUniQuery query(connection);
    query.SetUniDirectional(true);
    query.SetFetchRows(1);
    query.SetSQL(sql);
    query.Open();
    for (int i = 0; i < query.FieldCount(); ++i) {
        const TField *field = query.Fields(i);
        AllFieldNames.Add(field->FieldName());
        FieldNames.Add(field->FieldName());
        SetFieldType(field->FieldName(), field->DataType());
    }
    query.Close();
}
