// The rows of an open select for a grid, held a page at a time: a grid over a
// select of millions of rows keeps the pages around what it shows, never the
// whole result, and gives the memory back when it lets the query go.
//
// The open query only steps forward and keeps nothing but its current row;
// it gives the pages as the grid moves down it a few pages at a time. Any
// other page is read by running the select again from that page's first row,
// the rows before it passed inside the engine without being read
// (TUniQuery::OpenAt), and that read goes on down from there while the grid
// does. A select that reads its one table in the table's order starts at the
// checkpoint the open query's count kept before that row (its position
// index, TUniQuery::RowIndex), so a jump to the end of millions of rows
// passes fewer than a thousand; any other select costs what the engine's own
// OFFSET costs. Scrolling up (the page below is held), one such read fills
// half the cache with the pages before, so it does not run the select for
// every page.
//
// When the grid names a key column (a select from one table with a unique
// key among its columns, the grid's edit road), the keys of every page read
// are kept, 8 bytes a row for whole-number keys: a page read again finds its
// rows by their keys, so a row stays where it was shown even when an edit
// through the grid changes what the select's WHERE or ORDER BY would make of
// it. Rows never shown are read as the select gives them when they are
// first shown; without a key nothing else tells a row again.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TUniQuery;

// The key of every row passed, in row order: whole numbers in 8 bytes each;
// once another kind of key turns up, every key as a few bytes of its own.
class TRowKeys
{
public:
    void Clear();
    void Reserve(int count);
    int Count() const;
    // A key must not be null.
    void Append(const QVariant &key);
    QVariant At(int row) const;
    void Set(int row, const QVariant &key);
    // Bytes held, for the benchmark's figures.
    qint64 Bytes() const;

private:
    struct TSpan
    {
        quint32 Offset;
        quint32 Size;
    };
    void toEncoded();
    TSpan encode(const QVariant &key);

    bool FEncoded = false;
    std::vector<qint64> FNumbers;
    std::vector<TSpan> FSpans;
    QByteArray FBytes;
};

class TQueryPages
{
public:
    using TRow = std::vector<QVariant>;
    // What the grid keeps of a column's value in the query's current row.
    using TReadValue = std::function<QVariant(const TUniQuery &query, int column)>;

    TQueryPages(int pageRows, int maxPages);
    ~TQueryPages();
    TQueryPages(const TQueryPages &) = delete;
    TQueryPages &operator=(const TQueryPages &) = delete;

    // The open query (not owned; uni-directional, on its first row) and its
    // number of rows (-1 when it is not known: the rows are then counted as
    // they are read). Lets go of any earlier query first.
    void Open(TUniQuery *query, int rowCount, TReadValue readValue);
    // Pages read before are read again through the key column (a field
    // index of the query) with keySql, which selects the query's columns of
    // the row whose key is the parameter ":key". Call before reading any row.
    void SetKey(int keyColumn, const QString &keySql);
    void Close();

    bool Active() const { return FQuery != nullptr; }
    bool Keyed() const { return FKeyColumn >= 0; }
    int PageRows() const { return FPageRows; }
    // The known count, or the rows read so far.
    int RowCount() const;
    // The query has no rows beyond those read (always true with a known count).
    bool AllRead() const;
    // Without a known count: reads the next page; returns the rows it added.
    int ReadMore();
    // The count found after the first rows were read (a select's count takes
    // as long as reading it through, so the grid shows its first page before
    // it asks). Ignored once a count is known or below the rows already read.
    void SetCount(int rowCount);
    // The row as the grid keeps it, valid until the next call; nullptr past
    // the query's rows.
    const TRow *Row(int row);
    // A value the grid wrote into the row; the key column's value is the
    // row's key from now on.
    void SetValue(int row, int column, const QVariant &value);

    // What is held, for the tests and the benchmark.
    int CachedPages() const { return int(FPages.size()); }
    int PageReads() const { return FPageReads; }
    // The rows the open query stepped over.
    int RowsPassed() const { return FNext; }
    // The keys held (those of every page read), their bytes, and the key of
    // a row (null when its page was never read).
    int KeysHeld() const;
    qint64 KeyBytes() const;
    QVariant KeyOf(int row) const;

private:
    struct TPage
    {
        std::vector<TRow> Rows;
        quint64 Used = 0;
    };

    // The rows of a page as read from a query, with their keys.
    struct TPageRead
    {
        explicit TPageRead(int rows)
        {
            Rows.reserve(size_t(rows));
            Keys.Reserve(rows);
        }
        std::vector<TRow> Rows;
        TRowKeys Keys;
    };

    TPage &insert(int page, std::vector<TRow> rows);
    void evict();
    TRow readRow(const TUniQuery &query) const;
    // The query's row into the page read; a row without a key ends the key
    // road for every page.
    void takeRow(const TUniQuery &query, TPageRead &read);
    // A page read from a query, and its keys.
    void keepPage(int page, TPageRead read);
    void readPage(int page);
    void readForward(int page);
    void readByKey(int page);
    void readAt(int page);
    void openAt(int row);

    const int FPageRows;
    const int FMaxPages;
    TUniQuery *FQuery = nullptr;
    TReadValue FReadValue;
    int FColumns = 0;
    int FCount = -1;
    // The row the query is on (0-based), and whether it ran out of rows.
    int FNext = 0;
    bool FAtEnd = true;

    int FKeyColumn = -1;
    QString FKeySql;
    std::unordered_map<int, TRowKeys> FKeys;  // by page
    std::unique_ptr<TUniQuery> FKeyQuery;

    // The select run again from a page's first row, and the row it is on.
    std::unique_ptr<TUniQuery> FAgain;
    int FAgainNext = 0;

    std::unordered_map<int, TPage> FPages;
    quint64 FClock = 0;
    int FPageReads = 0;
};
