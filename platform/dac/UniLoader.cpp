/*
 * Builds one parameterised insert from an in-memory table's field names and executes it once per
 * row, rolling back and rethrowing on failure when the transaction was started here.
 */
#include "platform/dac/UniLoader.h"

TUniLoader::TUniLoader() = default;
TUniLoader::~TUniLoader() = default;

void TUniLoader::LoadFromDataSet(TVirtualTable &table)
{
    if (!m_connection)
        throw Exception(QStringLiteral("Connection is not defined"));
    if (m_tableName.trimmed().isEmpty())
        throw Exception(QStringLiteral("TableName is not defined"));
    if (table.RecordCount() == 0)
        return;
    QStringList columns, params;
    for (int i = 0; i < table.FieldCount(); ++i) {
        columns << QLatin1Char('[') + table.Fields(i)->FieldName() + QLatin1Char(']');
        // The placeholder number is the field index, so Items(i) below reaches the parameter of
        // column i: fields Id and Name give ([Id],[Name]) values (:p0,:p1).
        params << QStringLiteral(":p%1").arg(i);
    }
    const QString target = m_tableName.trimmed();
    TUniQuery insert(m_connection);
    insert.SetSQL(QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(target, columns.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    insert.Prepare();
    // A transaction the caller opened is neither committed nor rolled back here; after a failure
    // the caller decides about the rows already inserted.
    const bool own = !m_connection->InTransaction();
    if (own)
        m_connection->StartTransaction();
    try {
        for (int r = 0; r < table.RecordCount(); ++r) {
            const std::vector<QVariant> &row = table.Row(r);
            for (int i = 0; i < table.FieldCount(); ++i) {
                TParam *p = insert.Params().Items(i);
                p->SetDataType(table.Fields(i)->DataType());
                p->SetValue(row[size_t(i)]);
            }
            insert.Execute();
        }
        if (own)
            m_connection->Commit();
    } catch (...) {
        if (own)
            m_connection->Rollback();
        throw;
    }
}
