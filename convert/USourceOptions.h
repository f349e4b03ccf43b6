// The options of one source item: which columns are copied (by index and by
// name), the source's columns and sample rows as they were read last, the
// reader and the table structure. The table, query and file sources fill it.
//
// The reader and the table structure are made by overridable makers, so the
// makers of a source options object call Init() right after constructing it.
#pragma once

#include "convert/USessionKeys.h"
#include "convert/UDataReader.h"
#include "convert/UPartColumnDataReader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TTableStruct;

class TSourceOptions : public TSessionKeyModel<TSourceOptions>
{
public:
    TSourceOptions();
    ~TSourceOptions() override;

    // Second construction step: the reader and the table structure.
    virtual void Init();

    // The session keys, each declared once; saving, loading and comparing
    // follow them. "Columns" holds the 1-based indexes joined by "|",
    // "SelectedColumnNames" the names joined by "|"; an empty key leaves the
    // selection as it was.
    static const TSessionKeys<TSourceOptions> &Keys();
    // Re-reads the source's columns and up to 10 sample rows through the reader.
    void AfterLoad() override;
    // The base description, "\r\n", "Source:" and the source text.
    QString GetDescription() const override;

    virtual std::unique_ptr<TTableStruct> CreateTableStruct();
    // The reader for converting: the reader itself when the selection covers
    // every column in order, otherwise a column view over it.
    virtual TDataReader *DataReader();
    virtual std::unique_ptr<TDataReader> CreateDataReader() = 0;
    // Points the reader at the item (table name, query text).
    virtual void ConfigDataReader() = 0;
    virtual void PrepareDataReader();
    // Hands the selected column names to the table structure.
    virtual void ApplySelectedNames();
    // An index outside the source's columns clears the index selection.
    virtual void ValidateColumns();
    virtual bool CompareColumnsByName() const;
    virtual void BeforePrepare();
    // Position among the source's columns (ignoring case), -1 when absent.
    virtual int IndexOfOriginColumn(const QString &name) const;
    virtual void RefreshTableStruct();
    virtual QString GetSourceText() const = 0;
    virtual QString GetItemName() const = 0;
    virtual void SetItemName(const QString &name) = 0;
    virtual void SetParam(const QString &key, const QString &value) = 0;
    virtual QString GetParam(const QString &key) const = 0;

    // Before the item is converted: the hook, a fresh read of the columns and
    // samples, the checked and completed selection, the reader configured.
    void PrepareConvert();

    void SelectAllColumns();
    void ClearSelectedColumns();
    void AddSelectedColumn(int index, const QString &name);
    bool IsColumnSelected(int index) const;
    int IndexOfSelectedColumn(int index) const;
    int SelectedColumnCount() const;
    int OriginColumnCount() const;
    // The source's names at the selected indexes.
    QStringList GetSelectedColumnNames() const;
    // The table structure's field names.
    QStringList GetFieldNames() const;
    // The samples with the values of those fields first, in their order:
    // samples are read with every origin column, while writers read them by
    // the position of their field. Rows keep their width; unchanged when a
    // field is not among the origin columns.
    TSampleRows SampleRowsOfFields() const;
    void ClearColumnsIfNotMapped();
    // Rebuilds the selected indexes from the selected names.
    void UpdateColumnsFromNames();

    TDataReader *Reader() const { return FReader.get(); }
    TTableStruct *TableStruct() const { return FTableStruct.get(); }
    void FreeDataReader();

    // "SetType1To1", or "SetTypeNTo1" / "SetTypeNToN" for the many-item parts.
    QString SetType = QStringLiteral("SetType1To1");
    bool MapColumns = false;
    // 0-based indexes into the origin columns, entry i belonging to name i.
    QList<int> SelectedColumnIndexes;
    QStringList SelectedColumnNames;
    // The source's column names, read when the options load.
    QStringList OriginColumns;
    // At most 10 rows of stored values.
    TSampleRows SampleRows;
    // The item's name texts that the item maps and destination pages use
    // (the second one names the source item in many-to-one runs); they are
    // set by the subclasses and not saved by this class.
    QString ItemNameText;
    QString SecondItemNameText;

protected:

private:
    QStringList SelectedIndexTexts() const;

    // Declared before the column adapter: the adapter's view wraps the reader
    // and must go first.
    std::unique_ptr<TDataReader> FReader;
    std::unique_ptr<TTableStruct> FTableStruct;
    TPartColumnDataReaderAdapter FColumnAdapter;
};
