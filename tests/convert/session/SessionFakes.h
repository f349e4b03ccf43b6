// Small stand-ins for the tests of sessions and their run: a reader over rows
// held in memory, a writer that records its calls and fails where told, and
// helpers for reading files back byte for byte.
#pragma once

#include "platform/rtl/Exception.h"
#include "convert/UDataReader.h"
#include "convert/UDataWriter.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

namespace sessiontest {

inline QByteArray ReadBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

inline void WriteBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

class FakeReader : public TDataReader
{
public:
    FakeReader(QStringList columns, QList<QStringList> rows, QString badFileName = QString())
        : Columns(std::move(columns)), Rows(std::move(rows)), BadFileName(std::move(badFileName))
    {
    }

    QStringList Columns;
    QList<QStringList> Rows;
    QString BadFileName;
    // Overrides the reported count (-1 for unknown) when set.
    int ReportedCount = -2;
    bool Opened = false;

    void Open() override
    {
        Opened = true;
        FRowNo = 1;
    }
    void Close() override { Opened = false; }
    void GotoIndex(int row) override { FRowNo = row; }
    bool HasNext() const override { return Opened && FRowNo >= 1 && FRowNo <= Rows.size(); }
    void Next() override { ++FRowNo; }
    QString GetColumnName(int column) const override { return Columns.value(column); }
    QString GetValue(int column) const override { return Rows.value(FRowNo - 1).value(column); }
    int RowCount() const override { return ReportedCount != -2 ? ReportedCount : int(Rows.size()); }
    int ColumnCount() const override { return int(Columns.size()); }
    QString GetSourceDescription() const override { return QStringLiteral("From Fake"); }
    QString GetBadFileName() const override { return BadFileName; }
    // Stand on a given 1-based row (for bad-row tests).
    void StandOn(int row)
    {
        Opened = true;
        FRowNo = row;
    }
};

class FakeWriter : public TDataWriter
{
public:
    explicit FakeWriter(QStringList fields = QStringList()) : Fields(std::move(fields)) {}

    QStringList Fields;
    QStringList Calls;
    QList<QStringList> Written;
    QStringList Current;
    // Rows (1-based count of Write calls) whose Write fails.
    QSet<int> FailWriteAt;
    bool FailAfterWork = false;
    int WriteCalls = 0;

    QStringList GetFieldNames() const override { return Fields; }
    void BeforeWork() override { Calls << QStringLiteral("BeforeWork"); }
    void AfterWork() override
    {
        Calls << QStringLiteral("AfterWork");
        if (FailAfterWork)
            throw Exception(QStringLiteral("commit failed"));
    }
    void BeginRecord() override { Current.clear(); }
    void SetValue(int, const QString &value) override { Current << value; }
    void Write() override
    {
        ++WriteCalls;
        if (FailWriteAt.contains(WriteCalls))
            throw Exception(QStringLiteral("cannot write row"));
        Written << Current;
    }
    QString GetTargetDescription() const override { return QStringLiteral("To Fake"); }
    bool NeedInitBySourceTableStruct() const override { return false; }
};

} // namespace sessiontest
