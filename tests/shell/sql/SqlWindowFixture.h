// A real Access database of this program, a database side on it and SQL
// windows on that side, for the window's tests. Dialogs are answered by the
// recording service; rows are checked back through the layer.
#pragma once

#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDialogs.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class QWidget;
class TDBObjectFactory;
class TSqlForm;
class TUniConnection;

namespace sqlwindow {

// Registrations the program entry makes, once per test process.
void InitUnitsOnce();

// "Orders": ID (counter key), Name, Paid (Yes/No), Price (currency), Placed
// (date-time), Notes (memo), Data (binary); three rows. "Order Details": ID
// key, OrderID, Qty; three rows. "Plain": a table without a key.
QString OrdersScript();

class SqlWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A database file made through the layer with the statements run on it.
    QString CreateDatabase(const QString &name, const QString &script);
    std::unique_ptr<TDBObjectFactory> ConnectSide(const QString &file);
    // Each row's values joined by "|", NULL as <null>.
    QStringList Rows(const QString &sql);
    void Exec(const QString &sql);
    // A table of one LONG column "n" holding 1 to count.
    void FillNumbers(const QString &table, int count);

    // A window on the side, shown, with the text in its editor.
    std::unique_ptr<TSqlForm> NewWindow(const QString &text, TDBObjectFactory *side = nullptr);
    static void Run(TSqlForm &form);
    static QString Info(TSqlForm &form);
    static bool InfoIsRed(TSqlForm &form);
    static bool GridShown(TSqlForm &form);
    template <class T>
    static T *Child(QWidget &form, const char *name);

    TRecordingDialogServices Dialogs;
    QString File;
    std::unique_ptr<TDBObjectFactory> Side;
    std::unique_ptr<TUniConnection> Check;  // a second connection for checking
};

} // namespace sqlwindow

#include <QWidget>

template <class T>
T *sqlwindow::SqlWindowTest::Child(QWidget &form, const char *name)
{
    T *w = form.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}
