/*
 * Drives the item map page over two newly created Access databases. SetUp publishes them as the
 * two sides and makes the factory; OpenPage then loads a session file and joins page, package and
 * controller around it. The grid helpers act on that page, and Run executes the same Session
 * object, so OpenPage has to come first. Log reads the file that Run names for its output.
 */
#include "tests/support/wizards/ItemMapFixture.h"

namespace itemmaptest {

std::unique_ptr<TObject> MapFactory::Part(const QString &type, const char *name)
{
    if (type != QLatin1String("TableSet"))
        throw Exception(QStringLiteral("no item map column for ") + type);
    return MakePart(QLatin1String(name));
}

void InitPageClasses()
{
    static const bool done = [] {
        modelstest::InitClasses();
        WizardFrameClassInit();
        return true;
    }();
    (void)done;
}

bool WaitFor(const std::function<bool()> &Condition, int Milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds returns true even with a
    // limit of 0.
    while (!Condition()) {
        if (clock.elapsed() > Milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool ChooseInCell(QTableWidget *Grid, int Row, int Column, const QString &Choice)
{
    QTableWidgetItem *item = Grid->item(Row, Column);
    if (!item)
        return false;
    Grid->setCurrentCell(Row, Column);
    Grid->editItem(item);
    // The open editor is a child of the viewport, where hidden combo boxes may also sit, so only a
    // visible one counts.
    QComboBox *editor = nullptr;
    for (QComboBox *combo : Grid->viewport()->findChildren<QComboBox *>())
        if (combo->isVisible())
            editor = combo;
    if (!editor)
        return false;
    const int index = editor->findText(Choice);
    if (index < 0)
        return false;
    // This changes only the editor; the Return key that follows makes the delegate write the
    // choice to the cell.
    editor->setCurrentIndex(index);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes its editor through a queued call.
    return WaitFor([&] { return Grid->item(Row, Column)->text() == Choice; }, 2000);
}

void ClickCell(QTableWidget *Grid, int Row, int Column)
{
    // visualItemRect answers in viewport coordinates, so a cell scrolled out of view has to be
    // brought in first or the click would miss it.
    Grid->scrollToItem(Grid->item(Row, Column));
    const QRect rect = Grid->visualItemRect(Grid->item(Row, Column));
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, rect.center());
}

void ItemMapPageTest::SetUp()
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

void ItemMapPageTest::TearDown()
{
    // Users go before what they use: the controller holds the package and the session's map, and
    // the package is bound to the page. Source and Target live on until the fixture object is
    // destroyed, after both sides are cleared.
    Controller.reset();
    Package.reset();
    Page.reset();
    Session.reset();
    Factory.reset();
    SetSourceDBSide(nullptr);
    SetTargetDBSide(nullptr);
}

QString ItemMapPageTest::WriteSession(const QString &name, const QStringList &keys) const
{
    const QString path = Folder + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write session file");
    // The caller's keys follow directly, so they belong to [Load] until one of them opens another
    // section.
    QStringList lines{"[Load]", "ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet"};
    lines << keys;
    for (const QString &line : lines)
        file.write((line + QStringLiteral("\r\n")).toUtf8());
    return path;
}

void ItemMapPageTest::OpenPage(const QString &file)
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
    // The tree is loaded last, once the controller has both its model and its package.
    Controller->SetModel(Session->ItemMapOptions());
    Controller->BindUIPackage(Package.get());
    LoadControllerTree(Controller.get());
}

bool ItemMapPageTest::Run(const QString &file)
{
    std::unique_ptr<TSessionExecutor> executor = Factory->NewExecutor(file);
    std::unique_ptr<TOutputer> outputer = Factory->NewOutputer(file, Folder + QStringLiteral("/run.log"));
    executor->SetOutputer(outputer.get());
    executor->SetSession(Session.get());
    const bool ran = executor->Execute();
    // A finished run is not enough: a true Execute still yields false here if an item failed.
    return ran && TRttiUtil::Cast<TConvertSessionExecutor>(executor.get())->AllSucceeded();
}

QString ItemMapPageTest::Log() const
{
    QFile file(Folder + QStringLiteral("/run.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace itemmaptest
