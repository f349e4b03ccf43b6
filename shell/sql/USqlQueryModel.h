// The rows of the SQL window's query for the grid. Rows are fetched from the
// open query in blocks as the grid scrolls (canFetchMore/fetchMore), so a
// select of a million rows shows its first rows at once. Values are shown as
// Access shows them: Yes/No as a check box, currency with two decimals and
// thousands separators, date-times in the general date form, binary as hex.
//
// The rows can be edited only when the window found the query to be a
// select from one table with a unique key among its columns: an edit writes
// one bound update through the key and must change exactly one row.
#pragma once

#include "platform/dac/DB.h"

#include <QAbstractTableModel>
#include <QHash>

#include <functional>

class TUniConnection;
class TUniQuery;

class TSqlQueryModel : public QAbstractTableModel
{
public:
    // The text of a cell as a copy takes it (a Yes/No gives "True"/"False").
    static constexpr int CopyRole = Qt::UserRole + 1;
    static constexpr int FetchBlock = 256;

    explicit TSqlQueryModel(QObject *parent = nullptr);
    ~TSqlQueryModel() override;

    // The open query whose rows are shown (not owned); nullptr shows none.
    // Rebuilds the model with the rows the query has fetched so far.
    void SetQuery(TUniQuery *query);
    TUniQuery *Query() const { return m_query; }
    TField *Field(int column) const;

    // Edits go to this table through the key column (the field index).
    void SetEditTarget(TUniConnection *connection, const QString &table, int keyColumn);
    bool Editable() const { return m_keyColumn >= 0; }
    // Called with the message of an edit the database refused.
    std::function<void(const QString &message)> OnPostError;
    // Fetches every remaining row.
    void FetchAll();
    bool AllFetched() const { return m_atEnd; }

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

    TUniQuery *m_query = nullptr;
    int m_rows = 0;
    bool m_atEnd = true;
    TUniConnection *m_connection = nullptr;
    QString m_table;
    int m_keyColumn = -1;
    // Values written through the grid since the query was opened.
    QHash<quint64, QVariant> m_written;
};
