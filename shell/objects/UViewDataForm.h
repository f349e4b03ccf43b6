// Shows the rows of a select text in a read-only grid, fetched 50 at a time
// as the user scrolls, with the statement's record count where the database
// can give it. Values are shown as Access shows them in a datasheet.
#pragma once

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

    explicit TQueryRowsModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    // The query (not owned) positioned on its first row, or nullptr.
    void SetQuery(TUniQuery *query);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    struct TCell
    {
        QString Text;
        int Check = -1;  // Qt::CheckState for a Yes/No value, -1 otherwise
        bool AlignRight = false;
    };
    TCell CellOf(const TField &field) const;

    TUniQuery *m_query = nullptr;
    QStringList m_headers;
    QList<QList<TCell>> m_rows;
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

    TUniQuery &Query() { return *m_query; }
    TQueryRowsModel &Rows() { return *m_model; }
    Ui::ViewDataForm &ui() { return *m_ui; }

private:
    void MoveTo(int row);

    std::unique_ptr<Ui::ViewDataForm> m_ui;
    std::unique_ptr<TUniQuery> m_query;
    TQueryRowsModel *m_model;  // owned as a child of the form
    TDBObjectFactory *m_side = nullptr;
    TDBDictionary *m_dictionary = nullptr;
};

// The entry of "View Table Data": the rows of the side's table in the form.
void ViewTableData(TDBObjectFactory *side, const QString &schema, const QString &table, QWidget *parent);
