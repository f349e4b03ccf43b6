// The "Map Items" page on real Access files: a source and a target database
// published as the two sides, a session object factory that makes the item
// map's page parts by their registered names, the page form with its parts
// bound, and helpers that act on the page's grid as a user does.
#pragma once

#include "tests/support/wizards/ModelsFixture.h"

#include "tests/support/RecordingDialogs.h"
#include "convert/UConvertSessionExecutor.h"
#include "wizards/frame/UDataConvertController.h"
#include "wizards/itemmap/UItemMapClassInit.h"
#include "wizards/itemmap/UItemMapDestColumnController.h"
#include "wizards/itemmap/UItemMapSourceColumnController.h"
#include "wizards/forms/UItemMapDlg.h"
#include "wizards/itemmap/UItemMapUIPackage.h"
#include "wizards/itemmap/UNToNItemMapController.h"
#include "wizards/models/UNToNItemMapOptions.h"
#include "convert/UOutputer.h"
#include "convert/USessionExecutor.h"
#include "wizards/models/UTableItemMapDestColumnOptions.h"
#include "wizards/variants/UWizardFrameClassInit.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace itemmaptest {

using modelstest::SideFile;

class MapFactory : public modelstest::ModelsFactory
{
public:
    std::unique_ptr<TObject> NewItemMapSourceColumnController(const QString &type) override
    {
        return Part(type, "TableItemMapSourceColumnController");
    }
    std::unique_ptr<TObject> NewItemMapDestColumnController(const QString &type) override
    {
        return Part(type, "TableItemMapDestColumnController");
    }
    std::unique_ptr<TObject> NewItemMapFiledsConfigColumnController(const QString &type) override
    {
        return Part(type, "TableItemMapFiledsConfigColumnController");
    }

private:
    static std::unique_ptr<TObject> Part(const QString &type, const char *name);
};

// The models' classes and the wizards' page forms and packages; once.
void InitPageClasses();

// Waits for a condition while events are processed; false at the deadline.
bool WaitFor(const std::function<bool()> &Condition, int Milliseconds = 5000);

// Picks a choice in a pick-list cell through the cell's own editor.
bool ChooseInCell(QTableWidget *Grid, int Row, int Column, const QString &Choice);

// Clicks a cell as the user does.
void ClickCell(QTableWidget *Grid, int Row, int Column);

// Runs Action on the first modal dialog of the class once it is shown (within
// a minute: the bound is only for a dialog that never comes).
template <class Dialog>
void WhenShown(std::function<void(Dialog *)> Action)
{
    auto *timer = new QTimer(qApp);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, Action, started] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog && started->elapsed() < 60000)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            Action(dialog);
    });
    timer->start(20);
}

class ItemMapPageTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString WriteSession(const QString &name, const QStringList &keys) const;

    // The session of the file, and the page bound to its item map the way the
    // wizard binds it; the source and target pages' changes reach it as the
    // wizard passes them on.
    void OpenPage(const QString &file);

    QTableWidget *Grid() const { return Package->grdTables; }
    TNToNItemMapOptions *Map() const { return TRttiUtil::Cast<TNToNItemMapOptions>(Session->ItemMapOptions()); }
    TTableItemMapDestColumnOptions *DestColumn() const
    {
        return TRttiUtil::Cast<TTableItemMapDestColumnOptions>(Map()->DestColumnOptions());
    }

    // Each grid row as source|destination.
    QStringList GridRows() const
    {
        QStringList rows;
        for (int row = 0; row < Grid()->rowCount(); ++row)
            rows << Grid()->item(row, 1)->text() + QLatin1Char('|')
                        + (Grid()->item(row, 2) ? Grid()->item(row, 2)->text() : QString());
        return rows;
    }
    int RowOf(const QString &source) const
    {
        for (int row = 0; row < Grid()->rowCount(); ++row)
            if (Grid()->item(row, 1)->text() == source)
                return row;
        return -1;
    }

    // Runs the session; true when every item succeeded.
    bool Run(const QString &file);

    QString Log() const;

    TRecordingDialogServices Dialogs;
    QString Folder;
    std::unique_ptr<SideFile> Source;
    std::unique_ptr<SideFile> Target;
    std::unique_ptr<MapFactory> Factory;
    std::unique_ptr<TConvertSession> Session;
    std::unique_ptr<TItemMapDlg> Page;
    std::unique_ptr<TItemMapUIPackage> Package;
    std::unique_ptr<TNToNItemMapController> Controller;
};

} // namespace itemmaptest
