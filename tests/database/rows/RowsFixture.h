// Real Access database files for the row tests: fresh files made through the
// layer in the test's own folder, target structures read from a live table,
// and a small record loop that moves rows from a reader into a writer the way
// the engine does.
#pragma once

#include "platform/dac/AccessEngine.h"
#include "tests/support/AccessFixtures.h"
#include "platform/dac/AccessUniProvider.h"
#include "platform/dac/DB.h"
#include "tests/support/DacRows.h"
#include "platform/rtl/Exception.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSupport.h"
#include "database/access/UAccessConvertClassInit.h"
#include "database/UAccessDBClassInit.h"
#include "convert/UDataReader.h"
#include "convert/UDataWriter.h"
#include "convert/UTableStruct.h"
#include "platform/dac/Uni.h"

#include <gtest/gtest.h>
#include <memory>

namespace rowstest {

inline void InitClasses()
{
    static const bool done = [] {
        AccessDBClassInit();
        AccessConvertClassInit();
        return true;
    }();
    (void)done;
}

inline std::unique_ptr<TUniConnection> Connect(const QString &file)
{
    InitClasses();
    return testsupport::ConnectAccess(file);
}

// A new empty database file, connected.
struct Database
{
    explicit Database(const QString &name = QStringLiteral("db.mdb"), QString folder = QString())
    {
        if (folder.isEmpty())
            folder = testsupport::freshDir(QStringLiteral("rows"));
        FileName = folder + QLatin1Char('/') + name;
        dac::CreateAccessDatabase(FileName, QString());
        Connection = Connect(FileName);
    }

    int Exec(const QString &sql) const
    {
        TUniQuery q(Connection.get());
        q.SetSQL(sql);
        q.Execute();
        return q.RowsAffected();
    }

    // Each row's values joined by "|"; a null shows as <null>.
    QStringList Rows(const QString &sql) const
    {
        return testsupport::RowsOf(*Connection, sql);
    }

    QVariant Value(const QString &sql) const
    {
        TUniQuery q(Connection.get());
        q.SetSQL(sql);
        q.Open();
        return q.Eof() ? QVariant() : q.FieldValue(0);
    }

    int Count(const QString &table) const
    {
        return Value(QStringLiteral("select count(*) from [") + table + QStringLiteral("]")).toInt();
    }

    QString FileName;
    std::unique_ptr<TUniConnection> Connection;
};

// The target structure of a live table: every column (or the given ones),
// with the field types the layer reports and the declared types.
inline std::unique_ptr<TTableStruct> TargetStruct(const Database &db, const QString &table,
                                                  const QString &loadType = QStringLiteral("Append"),
                                                  const QString &updateKey = QString(),
                                                  QStringList columns = QStringList())
{
    auto s = std::make_unique<TTableStruct>();
    s->SetDBType(QStringLiteral("Access"));
    TUniQuery q(db.Connection.get());
    q.SetSQL(QStringLiteral("select * from [") + table + QStringLiteral("] where 1=0"));
    q.Open();
    if (columns.isEmpty())
        columns = q.FieldNames();
    s->SetFieldNames(columns);
    for (int i = 0; i < q.FieldCount(); ++i) {
        TField *f = q.Fields(i);
        s->AllFieldNames.Add(f->FieldName());
        s->SetFieldType(f->FieldName(), f->DataType());
    }
    s->TableName = table;
    s->LoadType = loadType;
    s->UpdateKey = updateKey;
    return s;
}

// The engine's per-item calling order, without its error handling: rows
// that fail are counted and the loop goes on.
struct CopyResult
{
    int Written = 0;
    int Failed = 0;
    QStringList Errors;
};

inline CopyResult CopyRows(TDataReader &reader, TDataWriter &writer, bool callAfterWork = true)
{
    CopyResult result;
    reader.Open();
    const int columns = reader.ColumnCount();
    writer.BeforeWork();
    if (!reader.IsRowCountUnknown() && reader.RowCount() > 0)
        reader.GotoIndex(1);
    while (reader.HasNext()) {
        try {
            writer.BeginRecord();
            for (int i = 0; i < columns; ++i)
                writer.SetValue(i, reader.FilteredValue(i));
            writer.Write();
            ++result.Written;
        } catch (const Exception &e) {
            ++result.Failed;
            result.Errors << e.Message;
        }
        reader.Next();
    }
    if (callAfterWork)
        writer.AfterWork();
    reader.Close();
    return result;
}

} // namespace rowstest
