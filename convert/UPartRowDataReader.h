// The row-range view of a reader: skips the leading rows and delivers at most
// a given number of rows after them, whatever the wrapped reader can tell of
// its own count. Rows are numbered from 1 at the first delivered row; the
// position text stays the wrapped reader's, so messages name the source row.
#pragma once

#include "convert/UFilterDataReader.h"

#include <memory>

class TPartRowDataReader : public TFilterDataReader
{
public:
    // firstRow: the wrapped reader's row at which the view starts (skipped rows
    // + 1); rowLimit: the most rows the view delivers. Negative ranges are
    // refused, since they come from a session file.
    TPartRowDataReader(TDataReader *inner, qint64 firstRow, qint64 rowLimit);
    ~TPartRowDataReader() override;

    // The view for "skip skipRows rows, then deliver loadRows rows", counted
    // in 64 bits so that no session file value can overflow the first row.
    static std::unique_ptr<TPartRowDataReader> ForRange(TDataReader *inner, int skipRows, int loadRows);

    qint64 FirstRow() const { return FFirstRow; }
    qint64 RowLimit() const { return FRowLimit; }

    int RowNo() const override;
    // Opens the wrapped reader, checks the skipped rows against its real count
    // and moves it to the first row of the range.
    void Open() override;
    void GotoIndex(int row) override;
    // False after the last row of the range, even when the wrapped reader has more.
    bool HasNext() const override;
    // Rows in the range; -1 while the wrapped reader cannot tell its count.
    int RowCount() const override;

private:
    qint64 ViewRowNo() const;

    qint64 FFirstRow;
    qint64 FRowLimit;
};
