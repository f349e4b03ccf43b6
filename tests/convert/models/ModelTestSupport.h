// Session files on disk for the model tests, and a source whose reader is a
// fake over rows given by the test.
#pragma once

#include "tests/convert/core/ConvertFakes.h"
#include "tests/support/TestSupport.h"
#include "convert/USourceOptions.h"

#include <QFile>
#include <QTextStream>

namespace models {

// The file is opened without text mode, so the "\r\n" in a test's content reaches the disk byte
// for byte. A failed open throws, so no test goes on with a path to a file that was never made.
// The QFile closes on return, before the caller opens the path again.
inline QString WriteFile(const QString &name, const QByteArray &content)
{
    const QString path = testsupport::freshDir(QStringLiteral("model")) + QStringLiteral("/") + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write test file");
    file.write(content);
    return path;
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// non-empty bytes fails in both cases.
inline QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Only the path is built here; the file comes into being when the test saves to it.
inline QString NewFile(const QString &name)
{
    return testsupport::freshDir(QStringLiteral("model")) + QStringLiteral("/") + name;
}

// A source over a fake reader: the test sets the columns and rows it reads.
class TFakeSourceOptions : public TSourceOptions
{
public:
    QStringList Columns{"A", "B", "C"};
    QList<QStringList> Rows;
    fakes::Count CountMode = fakes::Count::Known;
    int ConfigCount = 0;

    // The cast is unchecked: it holds only while CreateDataReader, here and in derived sources,
    // returns a TFakeReader or a class derived from it.
    fakes::TFakeReader *FakeReader() const { return static_cast<fakes::TFakeReader *>(Reader()); }

    std::unique_ptr<TDataReader> CreateDataReader() override
    {
        // The reader starts empty and gets its content in ConfigDataReader, so a test can still
        // set Rows after Init.
        return std::make_unique<fakes::TFakeReader>(QStringList(), QList<QStringList>());
    }
    void ConfigDataReader() override
    {
        ++ConfigCount;
        FakeReader()->Columns = Columns;
        FakeReader()->Rows = Rows;
        FakeReader()->CountMode = CountMode;
    }
    QString GetSourceText() const override { return QStringLiteral("Table: fruit"); }
    QString GetItemName() const override { return ItemNameText; }
    void SetItemName(const QString &name) override { ItemNameText = name; }
    void SetParam(const QString &, const QString &) override {}
    QString GetParam(const QString &) const override { return QString(); }
};

inline std::unique_ptr<TFakeSourceOptions> NewFakeSource()
{
    auto options = std::make_unique<TFakeSourceOptions>();
    options->Init();
    return options;
}

} // namespace models
