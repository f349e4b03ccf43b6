// Bulk insert of an in-memory table's rows into a database table.
#pragma once

#include "platform/dac/Uni.h"
#include "platform/dac/VirtualTable.h"

class TUniLoader : public TObject
{
public:
    TUniLoader();
    ~TUniLoader() override;

    TUniConnection *Connection() const { return m_connection; }
    void SetConnection(TUniConnection *connection) { m_connection = connection; }
    // The target table, as Access SQL names it ("[Orders]" or Orders).
    QString TableName() const { return m_tableName; }
    void SetTableName(const QString &name) { m_tableName = name; }

    // Inserts every row of the table (its fields matched to the target's
    // columns by name) with one prepared statement, inside one transaction
    // unless the connection already has one open.
    void LoadFromDataSet(TVirtualTable &table);

private:
    TUniConnection *m_connection = nullptr;
    QString m_tableName;
};
