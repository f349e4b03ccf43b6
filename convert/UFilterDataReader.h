// A reader that shows another reader through the same contract, so the record
// loop never knows it reads through a filter. The base forwards everything;
// the column and row views narrow what is shown. A filter never owns the
// reader it wraps: that reader must outlive it.
#pragma once

#include "convert/UDataReader.h"

class TFilterDataReader : public TDataReader
{
public:
    explicit TFilterDataReader(TDataReader *inner);
    ~TFilterDataReader() override;

    TDataReader *Inner() const { return FInner; }

    int RowNo() const override;
    QString GetPositionText() const override;
    bool GetHeaderFlag() const override;
    QString GetClassDescription() const override;
    void Open() override;
    void Close() override;
    void GotoIndex(int row) override;
    bool HasNext() const override;
    void Next() override;
    QString GetColumnName(int column) const override;
    QString GetValue(int column) const override;
    QString FilteredValue(int column) const override;
    void GetRowFileValue(int column, TRowFileValue &value) const override;
    TFieldType TypedValueType(int column) const override;
    bool TypedValue(int column, QVariant &value) const override;
    TUniQuery *EngineValueSource(int column, int &rowColumn) const override;
    int RowCount() const override;
    int ColumnCount() const override;
    QString GetSourceDescription() const override;
    QString GetBadFileName() const override;
    QString GetSourceFileName() const override;

protected:
    TDataReader *FInner;
};
