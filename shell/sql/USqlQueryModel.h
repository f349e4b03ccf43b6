// The rows of the SQL window's query for the grid. The grid has as many rows
// as the query's record count says (the count the status line shows); the
// rows themselves are read a page at a time as the grid shows them and only
// the pages around what it shows are kept (UQueryPages.h), so a select of
// millions of rows shows its first rows at once and scrolls anywhere in a
// bounded memory. Without a count the rows are fetched page by page as the
// grid scrolls down (canFetchMore/fetchMore). Values are shown as Access
// shows them: Yes/No as a check box, currency with two decimals and
// thousands separators, date-times in the general date form, binary as hex.
//
// The rows can be edited only when the window found the query to be a
// select from one table with a unique key among its columns: an edit writes
// one bound update through the key and must change exactly one row. Pages
// of such a query are read again through the key.
#pragma once

#include "platform/dac/DB.h"
#include "shell/sql/UQueryPages.h"

#include <QAbstractTableModel>

#include <functional>

class TUniConnection;
class TUniQuery;

class TSqlQueryModel : public QAbstractTableModel
{
public:
    // The text of a cell as a copy takes it (a Yes/No gives "True"/"False").
    static constexpr int CopyRole = Qt::UserRole + 1;
    // The rows of a page, and the pages kept.
    static constexpr int FetchBlock = 256;
    static constexpr int CachedPages = 64;

    explicit TSqlQueryModel(QObject *parent = nullptr);
    ~TSqlQueryModel() override;

    // The open query whose rows are shown (not owned; uni-directional, on its
    // first row); nullptr shows none and lets the rows go. With the query's
    // record-count option on, the count is the number of rows.
    void SetQuery(TUniQuery *query);
    TUniQuery *Query() const { return FQuery; }
    TField *Field(int column) const;

    // Edits go to this table through the key column (the field index);
    // columns is the select's column list as written ("*" or names), by
    // which a page is read again through the key. Call before the first rows
    // are read.
    void SetEditTarget(TUniConnection *connection, const QString &table, int keyColumn,
                       const QString &columns = QStringLiteral("*"));
    bool Editable() const { return FKeyColumn >= 0; }
    // Called with the message of an edit the database refused.
    std::function<void(const QString &message)> OnPostError;
    // Called (from the event loop) with the message of the first failure to
    // read rows again; the cells it could not read show empty.
    std::function<void(const QString &message)> OnReadError;
    // The query's count, found after its first rows are shown: the grid has
    // that many rows from now on.
    void SetRowCount(int count);
    // While the query is counted (its statement may let the window's events
    // through), the grid reads no further rows and takes no edits: the
    // connection serves no other statement until the count is in.
    void SetHeld(bool held) { FHeld = held; }
    // Fetches every remaining row.
    void FetchAll();
    bool AllFetched() const { return FPages.AllRead(); }
    const TQueryPages &Pages() const { return FPages; }

    // Bytes of any kind, shown as hex.
    static bool IsBinaryType(TFieldType type);
    // The shown text of a value of the type.
    static QString DisplayText(const QVariant &value, TFieldType type);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    QVariant rawValue(int row, int column) const;
    // Writes the value and reads back what the table stored; raises on refusal.
    QVariant post(int row, int column, const QVariant &value);

    void reportReadError(const QString &message) const;

    TUniQuery *FQuery = nullptr;
    mutable TQueryPages FPages{FetchBlock, CachedPages};
    int FRows = 0;
    mutable bool FReadErrorReported = false;
    TUniConnection *FConnection = nullptr;
    QString FTable;
    int FKeyColumn = -1;
    bool FHeld = false;
};
