// Session parts for the tests: a source over tables kept in memory, a
// destination that records the rows it gets, one-item and many-item sets and
// item maps, and a factory that registers them like the product registers
// its database parts.
#pragma once

#include "SessionFakes.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "convert/UDestOptions.h"
#include "convert/UDestSetOptions.h"
#include "convert/UItemMapOptions.h"
#include "convert/USourceOptions.h"
#include "convert/USourceSetOptions.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace sessiontest {

// The tables the fake source reads and the rows the fake destination got.
struct FakeTable
{
    QStringList Columns;
    QList<QStringList> Rows;
    bool FailOpen = false;
};

struct FakeWorld
{
    QHash<QString, FakeTable> Tables;
    // Rows written per target name.
    QHash<QString, QList<QStringList>> Written;
    // Calls of the writers, in order ("BeforeWork", "AfterWork").
    QStringList WriterCalls;
    // A value that makes a row's write fail.
    QString FailingValue = QStringLiteral("bad");
    bool FailAfterWork = false;
    // A stopped writer undoes its run, as a Replace does: its rows go.
    bool UndoOnStop = false;
    // The text a failing open raises (default: "Table not found: <table>").
    QString OpenError;
    // Item indexes whose selection fails.
    QSet<int> FailSelect;
    // Called after every written row with the target and the row count so far.
    std::function<void(const QString &, int)> AfterRow;
    // The items handed over as copied.
    QStringList Marked;
    // The fields every writer offers.
    int WriterFieldCount = 10;
    // How often a destination chose its writer.
    int WritersSelected = 0;

    static FakeWorld &Get();
    void Reset();
};

class FakeTableReader : public TDataReader
{
public:
    QString Table;
    bool Opened = false;

    void Open() override;
    void Close() override { Opened = false; }
    void GotoIndex(int row) override { FRowNo = row; }
    bool HasNext() const override;
    void Next() override { ++FRowNo; }
    QString GetColumnName(int column) const override;
    QString GetValue(int column) const override;
    int RowCount() const override;
    int ColumnCount() const override;
    QString GetSourceDescription() const override { return QStringLiteral("From Table: ") + Table; }
    QString GetBadFileName() const override;

private:
    const FakeTable &Data() const;
};

class FakeSourceOptions : public TSourceOptions
{
public:
    QString Table;

    std::unique_ptr<TDataReader> CreateDataReader() override { return std::make_unique<FakeTableReader>(); }
    void ConfigDataReader() override { static_cast<FakeTableReader *>(Reader())->Table = Table; }
    QString GetSourceText() const override { return QStringLiteral("DB: fake, Table: ") + Table; }
    QString GetItemName() const override { return Table; }
    void SetItemName(const QString &name) override { Table = name; }
    void SetParam(const QString &, const QString &) override {}
    QString GetParam(const QString &) const override { return QString(); }
};

class RecordingWriter : public TDataWriter
{
public:
    QString Target;
    QStringList Current;

    QStringList GetFieldNames() const override;
    void BeforeWork() override;
    void AfterWork() override;
    void StopWork() override;
    void BeginRecord() override { Current.clear(); }
    void SetValue(int, const QString &value) override { Current << value; }
    void Write() override;
    QString GetTargetDescription() const override { return QStringLiteral("To Table: ") + Target; }
    bool NeedInitBySourceTableStruct() const override { return false; }
};

class FakeDestOptions : public TDestOptions
{
public:
    QString Target;
    // "Struct Only": the item's rows are not copied.
    bool StructOnly = false;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;
    void CreateWriters() override { FWriter = std::make_unique<RecordingWriter>(); }
    void FreeWriters() override;
    void SelectWriter() override;
    bool NeedConvert() const override { return !StructOnly; }
    QString GetDestText() const override { return QStringLiteral("DB: target, Table: ") + Target; }
    QString GetDestItemName() const override { return Target; }
    void FillItems() override {}

private:
    std::unique_ptr<RecordingWriter> FWriter;
};

// One table in, one table out; or a list of tables ("Tables=a,b,c").
class FakeSourceSet : public TSourceSetOptions
{
public:
    FakeSourceSet(const QString &itemType, bool many) : TSourceSetOptions(itemType), Many(many) {}

    bool Many;
    QStringList Tables;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;
    // The item source reads its columns and samples, as the real sides do.
    void AfterLoad() override { ItemSourceOptions()->AfterLoad(); }
    void SelectItem(int itemIndex) override;
    int GetItemCount() const override { return Many ? int(Tables.size()) : 1; }
    QString GetSourceText() const override;
    void MarkSucceededItems(const QStringList &itemNames) override { FakeWorld::Get().Marked = itemNames; }
};

class FakeDestSet : public TDestSetOptions
{
public:
    FakeDestSet(const QString &itemType, bool many) : TDestSetOptions(itemType), Many(many) {}

    bool Many;
    QString Target;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;
    void SelectItem(const TReferableItems &items) override;
    QString GetDestText() const override;
};

// Kind: 0 one-to-one, 1 many-to-one, 2 many-to-many.
class FakeItemMap : public TItemMapOptions
{
public:
    explicit FakeItemMap(int kind) : Kind(kind) {}

    int Kind;

    void SaveToFile(const QString &, const QString &) const override {}
    void LoadFromFile(const QString &, const QString &) override {}
    bool IsEqual(const TDataConvertModel *) const override { return true; }
    void SelectItem(int itemIndex) override;
};

// Registers the test parts as part makers (once per process).
void RegisterFakeParts();

// The product's four session kinds (its own table) and the fake parts for
// "Table" and "Query".
class TestFactory : public TConvertSessionObjectFactory
{
public:
    std::unique_ptr<TObject> NewItemMapSourceColumnOptions(const QString &) override { return nullptr; }
    std::unique_ptr<TObject> NewItemMapDestColumnOptions(const QString &) override { return nullptr; }
    std::unique_ptr<TObject> NewItemMapSourceColumnController(const QString &) override { return nullptr; }
    std::unique_ptr<TObject> NewItemMapDestColumnController(const QString &) override { return nullptr; }
    std::unique_ptr<TObject> NewItemMapFiledsConfigColumnController(const QString &) override { return nullptr; }

protected:
    void RegisterSessionExtensions() override;
    void RegisterSessionFileSettings() override;
    void RegisterFormClasses() override {}
    void RegisterPartClasses() override;
};

} // namespace sessiontest
