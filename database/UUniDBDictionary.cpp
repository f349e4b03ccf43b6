/*
 * Lists a schema's tables or views from the connection's "Tables" metadata, restricted by catalog,
 * schema and object type. Both lists share one routine and differ only in the type they pass.
 */
#include "database/UUniDBDictionary.h"

#include "platform/rtl/Classes.h"
#include "database/UDBUtil.h"
#include "platform/dac/Uni.h"

QString TUniDBDictionary::GetConnectionName()
{
    // The "::" reaches the free function; the bare name would find this method, which takes no
    // argument.
    return ::GetConnectionName(CheckedConnection());
}

std::unique_ptr<TStringList> TUniDBDictionary::GetTableNames(const QString &schema)
{
    return GetObjectNames(schema, QStringLiteral("TABLE"));
}

std::unique_ptr<TStringList> TUniDBDictionary::GetViewNames(const QString &schema)
{
    return GetObjectNames(schema, QStringLiteral("VIEW"));
}

std::unique_ptr<TStringList> TUniDBDictionary::GetObjectNames(const QString &schema, const QString &tableType)
{
    TUniMetaData metaData(&CheckedConnection());
    metaData.SetMetaDataKind(QStringLiteral("Tables"));
    metaData.Restrictions().SetValues(QStringLiteral("TABLE_CATALOG"), CheckedConnection().Database());
    metaData.Restrictions().SetValues(QStringLiteral("TABLE_SCHEMA"), ToMetaDataName(schema));
    metaData.Restrictions().SetValues(QStringLiteral("TABLE_TYPE"), tableType);
    // The restrictions must be set before this call, which reads the metadata with them.
    metaData.Open();
    auto result = std::make_unique<TStringList>();
    TField *name = metaData.FieldByName(QStringLiteral("TABLE_NAME"));
    for (; !metaData.Eof(); metaData.Next())
        result->Add(name->AsString());
    return result;
}
