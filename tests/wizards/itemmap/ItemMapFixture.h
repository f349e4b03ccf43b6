// The "Map Items" page on real Access files: a source and a target database
// published as the two sides, a session object factory that makes the item
// map's page parts by their registered names, the page form with its parts
// bound, and helpers that act on the page's grid as a user does.
#pragma once

#include "tests/wizards/models/ModelsFixture.h"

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
    static std::unique_ptr<TObject> Part(const QString &type, const char *name)
    {
        if (type != QLatin1String("TableSet"))
            throw Exception(QStringLiteral("no item map column for ") + type);
        return MakePart(QLatin1String(name));
    }
};

inline void InitPageClasses()
{
    static const bool done = [] {
        modelstest::InitClasses();
        WizardFrameClassInit();
        return true;
    }();
    (void)done;
}

// Waits for a condition while events are processed; false at the deadline.
inline bool WaitFor(const std::function<bool()> &Condition, int Milliseconds = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!Condition()) {
        if (clock.elapsed() > Milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Picks a choice in a pick-list cell through the cell's own editor.
inline bool ChooseInCell(QTableWidget *Grid, int Row, int Column, const QString &Choice)
{
    QTableWidgetItem *item = Grid->item(Row, Column);
    if (!item)
        return false;
    Grid->setCurrentCell(Row, Column);
    Grid->editItem(item);
    QComboBox *editor = nullptr;
    for (QComboBox *combo : Grid->viewport()->findChildren<QComboBox *>())
        if (combo->isVisible())
            editor = combo;
    if (!editor)
        return false;
    const int index = editor->findText(Choice);
    if (index < 0)
        return false;
    editor->setCurrentIndex(index);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes its editor through a queued call.
    return WaitFor([&] { return Grid->item(Row, Column)->text() == Choice; }, 2000);
}

// Clicks a cell as the user does.
inline void ClickCell(QTableWidget *Grid, int Row, int Column)
{
    Grid->scrollToItem(Grid->item(Row, Column));
    const QRect rect = Grid->visualItemRect(Grid->item(Row, Column));
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, rect.center());
}

// Runs Action on the first modal dialog of the class once it is shown.
template <class Dialog>
void WhenShown(std::function<void(Dialog *)> Action)
{
    auto *timer = new QTimer(qApp);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, Action, started] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog && started->elapsed() < 10000)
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
    void SetUp() override
    {
        InitPageClasses();
        Folder = testsupport::freshDir(QStringLiteral("itemmap"));
        Source = std::make_unique<SideFile>(Folder, QStringLiteral("source.mdb"), QStringLiteral("source"));
        Target = std::make_unique<SideFile>(Folder, QStringLiteral("target.mdb"), QStringLiteral("target"));
        SetSourceDBSide(&Source->Side);
        SetTargetDBSide(&Target->Side);
        Factory = std::make_unique<MapFactory>();
        Factory->Init();
    }

    void TearDown() override
    {
        Controller.reset();
        Package.reset();
        Page.reset();
        Session.reset();
        Factory.reset();
        SetSourceDBSide(nullptr);
        SetTargetDBSide(nullptr);
    }

    QString WriteSession(const QString &name, const QStringList &keys) const
    {
        const QString path = Folder + QLatin1Char('/') + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write session file");
        QStringList lines{"[Load]", "ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet"};
        lines << keys;
        for (const QString &line : lines)
            file.write((line + QStringLiteral("\r\n")).toUtf8());
        return path;
    }

    // The session of the file, and the page bound to its item map the way the
    // wizard binds it; the source and target pages' changes reach it as the
    // wizard passes them on.
    void OpenPage(const QString &file)
    {
        Session = Factory->NewSession(TConvertTypeOptions::CreateFromConvertType("TableSetToTableSet"));
        Session->LoadFromFile(file);
        Page = std::make_unique<TItemMapDlg>();
        Page->resize(800, 500);
        Page->show();
        Package = TConvertSessionObjectFactory::As<TItemMapUIPackage>(
            Factory->NewItemMapUIPackage(*Session->ConvertTypeOptions()));
        Package->Bind(Page.get());
        Controller = TConvertSessionObjectFactory::As<TNToNItemMapController>(
            Factory->NewItemMapController(*Session->ConvertTypeOptions()));
        Controller->SetModel(Session->ItemMapOptions());
        Controller->BindUIPackage(Package.get());
        LoadControllerTree(Controller.get());
    }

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
    bool Run(const QString &file)
    {
        std::unique_ptr<TSessionExecutor> executor = Factory->NewExecutor(file);
        std::unique_ptr<TOutputer> outputer = Factory->NewOutputer(file, Folder + QStringLiteral("/run.log"));
        executor->SetOutputer(outputer.get());
        executor->SetSession(Session.get());
        const bool ran = executor->Execute();
        return ran && TRttiUtil::Cast<TConvertSessionExecutor>(executor.get())->AllSucceeded();
    }

    QString Log() const
    {
        QFile file(Folder + QStringLiteral("/run.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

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
