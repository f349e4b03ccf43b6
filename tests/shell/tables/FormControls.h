// The controls of the table and object windows, found by their object names
// as a user's script would find them.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace tablestest {

// Finds the controls of a window by object name and class and hands them out as plain pointers.
// Child does the search and throws with the missing name, so a renamed control stops a test with a
// clear reason instead of a null pointer. The struct and the close-button helper both go through
// it.
template <typename T>
T *Child(const QWidget &form, const char *name)
{
    // Searches the whole tree below the form and matches the class too, so a control of the right
    // name but another class also counts as missing.
    T *child = form.findChild<T *>(QString::fromLatin1(name));
    if (!child)
        throw std::runtime_error(std::string("no control named ") + name);
    return child;
}

// Resolves every control at construction, so one missing control fails the whole set, even for a
// test that does not use it. The pointers belong to the form and must not be used after it is
// gone.
struct CreateTableControls
{
    explicit CreateTableControls(const QWidget &f)
        : edtTableName(Child<QLineEdit>(f, "edtTableName"))
        , cbbSchema(Child<QComboBox>(f, "cbbSchema"))
        , lblSchema(Child<QLabel>(f, "lblSchema"))
        , cbbFieldTypeMode(Child<QComboBox>(f, "cbbFieldTypeMode"))
        , pcTable(Child<QTabWidget>(f, "pcTable"))
        , tsColumns(Child<QWidget>(f, "tsColumns"))
        , tsIndexes(Child<QWidget>(f, "tsIndexes"))
        , grdColumns(Child<QTableWidget>(f, "grdColumns"))
        , grdIndexes(Child<QTableWidget>(f, "grdIndexes"))
        , btnInsertColumn(Child<QToolButton>(f, "btnInsertColumn"))
        , btnDeleteColumn(Child<QToolButton>(f, "btnDeleteColumn"))
        , btnInsertIndex(Child<QToolButton>(f, "btnInsertIndex"))
        , btnDeleteIndex(Child<QToolButton>(f, "btnDeleteIndex"))
        , btnChangeView(Child<QToolButton>(f, "btnChangeView"))
        , pnlDesign(Child<QWidget>(f, "pnlDesign"))
        , pnlSql(Child<QWidget>(f, "pnlSql"))
        , synSql(Child<QPlainTextEdit>(f, "synSql"))
        , OKBtn(Child<QPushButton>(f, "OKBtn"))
        , CancelBtn(Child<QPushButton>(f, "CancelBtn"))
    {
    }
    QLineEdit *edtTableName;
    QComboBox *cbbSchema;
    QLabel *lblSchema;
    QComboBox *cbbFieldTypeMode;
    QTabWidget *pcTable;
    QWidget *tsColumns;
    QWidget *tsIndexes;
    QTableWidget *grdColumns;
    QTableWidget *grdIndexes;
    QToolButton *btnInsertColumn;
    QToolButton *btnDeleteColumn;
    QToolButton *btnInsertIndex;
    QToolButton *btnDeleteIndex;
    QToolButton *btnChangeView;
    QWidget *pnlDesign;
    QWidget *pnlSql;
    QPlainTextEdit *synSql;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};

// The "Close" button of the SQL message form, the data view and the
// information dialog.
inline QPushButton *CloseButton(const QWidget &form)
{
    return Child<QPushButton>(form, "btnClose");
}

} // namespace tablestest
