/*
 * Limits a reader to a window of its rows by translating between two numberings: the view's row is
 * the wrapped row minus FFirstRow plus 1. Open has to come before reading, since it moves the
 * wrapped reader to the window. Sums are done in 64 bits and clamped only where an int is handed
 * out.
 */
#include "convert/UPartRowDataReader.h"

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <climits>

namespace {
int ClampToInt(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}
} // namespace

TPartRowDataReader::TPartRowDataReader(TDataReader *inner, qint64 firstRow, qint64 rowLimit)
    : TFilterDataReader(inner), FFirstRow(firstRow), FRowLimit(rowLimit)
{
    if (FFirstRow < 1)
        throw Exception(QStringLiteral("Error: Skip rows (%1) can not be negative").arg(FFirstRow - 1));
    if (FRowLimit < 0)
        throw Exception(QStringLiteral("Error: Load rows (%1) can not be negative").arg(FRowLimit));
}

TPartRowDataReader::~TPartRowDataReader() = default;

std::unique_ptr<TPartRowDataReader> TPartRowDataReader::ForRange(TDataReader *inner, int skipRows, int loadRows)
{
    // Skipping 10 rows and loading 5 gives first row 11 and limit 5: wrapped rows 11 to 15 appear
    // as 1 to 5.
    return std::make_unique<TPartRowDataReader>(inner, qint64(skipRows) + 1, qint64(loadRows));
}

qint64 TPartRowDataReader::ViewRowNo() const
{
    return qint64(FInner->RowNo()) - FFirstRow + 1;
}

int TPartRowDataReader::RowNo() const
{
    return ClampToInt(ViewRowNo());
}

void TPartRowDataReader::Open()
{
    FInner->Open();
    // A database reader learns its count only when it opens, so the check
    // belongs here and not where the view is made.
    const int total = FInner->RowCount();
    // A count of 0 or less passes, so an empty or uncountable source is no error here. With 10
    // rows, skipping 9 leaves one, while skipping 10 raises.
    if (total > 0 && total < FFirstRow)
        throw Exception(QStringLiteral("Error: Skip rows (%1) >= Total rows (%2)").arg(FFirstRow - 1).arg(total));
    // Skipping by steps works for every reader, also one that cannot count.
    while (FInner->HasNext() && FInner->RowNo() < FFirstRow)
        FInner->Next();
}

void TPartRowDataReader::GotoIndex(int row)
{
    FInner->GotoIndex(ClampToInt(qint64(row) + FFirstRow - 1));
}

bool TPartRowDataReader::HasNext() const
{
    if (!FInner->HasNext())
        return false;
    const qint64 viewRow = ViewRowNo();
    // The lower bound keeps rows ahead of the window from being delivered.
    return viewRow >= 1 && viewRow <= FRowLimit;
}

int TPartRowDataReader::RowCount() const
{
    const int total = FInner->RowCount();
    if (total < 0)
        return -1;
    // With 12 rows and first row 11, n is 2; a limit of 5 leaves it at 2, a limit of 1 cuts it to
    // 1.
    qint64 n = qint64(total) - FFirstRow + 1;
    if (FRowLimit <= n)
        n = FRowLimit;
    return n < 0 ? 0 : ClampToInt(n);
}
