// Shows the rows of a select text in a read-only grid, read 50 at a time as
// the user scrolls, with the statement's record count where the database can
// give it. The grid has as many rows as that count says and keeps only the
// pages around what it shows (UQueryPages.h); without a count the rows are
// fetched block by block as the grid scrolls down. Values are shown as Access
// shows them in a datasheet.
#pragma once

#include "shell/sql/UQueryPages.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStringList>
#include <memory>

class TDBDictionary;
class TDBObjectFactory;
class TField;
class TUniConnection;
class TUniQuery;

namespace Ui {
class ViewDataForm;
}

// The rows of an open query, read block by block.
class TQueryRowsModel : public QAbstractTableModel
{
public:
    static constexpr int FetchBlock = 50;
    static constexpr int CachedPages = 64;

    explicit TQueryRowsModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    // The query (not owned; uni-directional) positioned on its first row, or
    // nullptr, which lets the rows go. With the query's record-count option
    // on, the count is the number of rows.
    void SetQuery(TUniQuery *query);
    const TQueryPages &Pages() const { return FPages; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    // A cell as the grid keeps it: the shown text, or for a Yes/No column
    // the Qt::CheckState.
    static QVariant CellOf(const TField &field);
    QVariant cell(int row, int column) const;

    TUniQuery *FQuery = nullptr;
    QStringList FHeaders;
    QList<bool> FChecks;      // per column: a Yes/No column
    QList<bool> FAlignRight;  // per column
    mutable TQueryPages FPages{FetchBlock, CachedPages};
    int FRows = 0;
};

// The text Access shows for a field in a datasheet: Yes/No as a check box
// (the text is empty), currency as "$1,234.50", a date-time in the general
// date format (no time at midnight, no date for a time alone), long binary
// data as "Long binary data", null as nothing.
QString AccessDisplayText(const TField &field);

class TViewDataForm : public QDialog
{
public:
    explicit TViewDataForm(QWidget *parent = nullptr);
    ~TViewDataForm() override;

    // Keeps the side (not owned): its connection runs the query and its
    // dictionary decides whether the record count is read.
    void SetDBObject(TDBObjectFactory *side);
    void SetConnection(TUniConnection *connection, TDBDictionary *dictionary);
    // Opens the select text, shows the form modally, closes the query.
    // An error while opening is not caught here.
    bool ShowData(const QString &sql);
    // ShowData's steps before the modal run (the rows then stay open).
    void OpenData(const QString &sql);
    void CloseData();

    void PrepareQuery();
    void ShowRecordCount();
    void LimitColumnWidths();

    TUniQuery &Query() { return *FQuery; }
    TQueryRowsModel &Rows() { return *FModel; }
    Ui::ViewDataForm &ui() { return *FUi; }

private:
    void MoveTo(int row);

    std::unique_ptr<Ui::ViewDataForm> FUi;
    std::unique_ptr<TUniQuery> FQuery;
    TQueryRowsModel *FModel;  // owned as a child of the form
    TDBObjectFactory *FSide = nullptr;
    TDBDictionary *FDictionary = nullptr;
};

// The entry of "View Table Data": the rows of the side's table in the form.
void ViewTableData(TDBObjectFactory *side, const QString &schema, const QString &table, QWidget *parent);
