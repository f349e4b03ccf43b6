// Copies through the table-to-table wizard of the main window, each run a
// user's choice on a page: the load types of the Set Target page, the rows
// selection and the error limit of the Summary page, and Stop on the Convert
// page. Every target is read back row by row.
#include "TableToTableWindow.h"

#include "convert/UApp.h"
#include "convert/UConvertSessionExecutor.h"
#include "shell/reports/UExceptionReportDlg.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QTimer>

using namespace shelltest;

namespace {

const QString ItemsRows = QStringLiteral("select ID, Name, Qty from Items order by ID");

class WindowRuns : public TableToTableWindow
{
protected:
    // Three source rows; the target already holds row 2 and row 9.
    void MakeItems()
    {
        MakeFiles({QStringLiteral("create table Items (ID long primary key, Name text(50), Qty double)"),
                   QStringLiteral("insert into Items values (1, 'one', 1.5)"),
                   QStringLiteral("insert into Items values (2, 'two', 2.5)"),
                   QStringLiteral("insert into Items values (3, 'three', 3.5)")},
                  {QStringLiteral("create table Items (ID long primary key, Name text(50), Qty double)"),
                   QStringLiteral("insert into Items values (2, 'old two', 0)"),
                   QStringLiteral("insert into Items values (9, 'old nine', 0)")});
    }
};

struct TLoadCase
{
    const char *Name;
    const char *LoadType;
    const char *UpdateKey;
    QStringList Target;
};

class WindowLoadTypes : public WindowRuns, public ::testing::WithParamInterface<TLoadCase>
{
};

} // namespace

TEST_P(WindowLoadTypes, WriteTheTargetAsTheLoadTypeSays)
{
    const TLoadCase &c = GetParam();
    MakeItems();
    LogOn();
    const TWalked walked = Walk({QStringLiteral("Items"), QStringLiteral("Items"), QLatin1String(c.LoadType),
                                 QLatin1String(c.UpdateKey)});
    ASSERT_TRUE(walked.LeftTargetPage) << Seen(walked);
    EXPECT_EQ(walked.Pages.last(), QStringLiteral("OutputDlg"));
    EXPECT_TRUE(walked.Log.contains(QStringLiteral("End Convert"))) << Seen(walked);
    ExpectNoError();
    EXPECT_EQ(TargetRows(ItemsRows), c.Target) << Seen(walked);
}

const TLoadCase LoadCases[] = {
    {"Replace", "Replace", "", {"1|one|1.5", "2|two|2.5", "3|three|3.5"}},
    // Only the target's rows of a source key change; nothing is added.
    {"Update", "Update", "ID", {"2|two|2.5", "9|old nine|0"}},
    {"Upsert", "Upsert", "ID", {"1|one|1.5", "2|two|2.5", "3|three|3.5", "9|old nine|0"}},
};

INSTANTIATE_TEST_SUITE_P(SetTarget, WindowLoadTypes, ::testing::ValuesIn(LoadCases),
                         [](const ::testing::TestParamInfo<TLoadCase> &info) { return std::string(info.param.Name); });

TEST_F(WindowRuns, UpdateWithoutAnUpdateKeyIsRefusedOnNext)
{
    MakeItems();
    LogOn();
    QString keyShown;
    TTableCopy copy{QStringLiteral("Items"), QStringLiteral("Items"), QStringLiteral("Update")};
    copy.OnTarget = [&](QWidget *page) {
        auto *key = Find<QComboBox>(page, "cbbUpdateKey");
        EXPECT_TRUE(key->isVisibleTo(page));
        EXPECT_GE(key->findText(QStringLiteral("ID")), 0) << "the key is offered";
        keyShown = key->currentText();
    };
    const TWalked walked = Walk(copy);
    EXPECT_FALSE(walked.LeftTargetPage) << Seen(walked);
    EXPECT_EQ(keyShown, QString()) << "no key is chosen for the user";
    EXPECT_EQ(Dialogs.Messages().value(0), QStringLiteral("select update key")) << Seen(walked);
    EXPECT_EQ(TargetRows(ItemsRows), QStringList({"2|old two|0", "9|old nine|0"}));
}

// The Summary page's rows selection: part of the rows, after skipped ones.
struct TRangeCase
{
    const char *Name;
    int Skip;
    int Load;
    QStringList Ids;
};

class WindowRowRanges : public WindowRuns, public ::testing::WithParamInterface<TRangeCase>
{
};

TEST_P(WindowRowRanges, CopyTheRowsAfterTheSkippedOnes)
{
    const TRangeCase &c = GetParam();
    QStringList source = {QStringLiteral("create table Items (ID long primary key, Name text(50), Qty double)")};
    for (int i = 1; i <= 12; ++i)
        source << QStringLiteral("insert into Items values (%1, 'n%1', %1)").arg(i);
    MakeFiles(source, {QStringLiteral("create table Items (ID long primary key, Name text(50), Qty double)")});
    LogOn();
    TTableCopy copy{QStringLiteral("Items"), QStringLiteral("Items")};
    copy.OnSummary = [&](QWidget *page) {
        Pick(Find<QComboBox>(page, "cbbConvertRows"), QStringLiteral("Part"));
        EXPECT_TRUE(Find<QSpinBox>(page, "edtSkipRows")->isVisibleTo(page));
        Find<QSpinBox>(page, "edtSkipRows")->setValue(c.Skip);
        Find<QSpinBox>(page, "edtConvertRows")->setValue(c.Load);
    };
    const TWalked walked = Walk(copy);
    ExpectNoError();
    EXPECT_EQ(TargetRows(QStringLiteral("select ID from Items order by ID")), c.Ids) << Seen(walked);
    EXPECT_TRUE(walked.Log.contains(QStringLiteral("Total Convert Records: %1").arg(c.Ids.size()))) << Seen(walked);
}

const TRangeCase RangeCases[] = {
    {"SkipThreeLoadFour", 3, 4, {"4", "5", "6", "7"}},
    {"NoSkipLoadTwo", 0, 2, {"1", "2"}},
    {"LoadPastTheEnd", 10, 500, {"11", "12"}},
};

INSTANTIATE_TEST_SUITE_P(Summary, WindowRowRanges, ::testing::ValuesIn(RangeCases),
                         [](const ::testing::TestParamInfo<TRangeCase> &info) { return std::string(info.param.Name); });

// The error limit of the Summary page: rows the target refuses go to the
// bad-row file in the documents folder, and past the limit the copy ends.
struct TLimitCase
{
    const char *Name;
    int ErrorsToAllow;
    QStringList Copied;
};

class WindowErrorLimit : public WindowRuns, public ::testing::WithParamInterface<TLimitCase>
{
};

TEST_P(WindowErrorLimit, RejectedRowsAreExactlyTheBadRowFile)
{
    const TLimitCase &c = GetParam();
    // Rows 3, 5 and 8 hold a quantity that is no number.
    QStringList source = {QStringLiteral("create table Raw (id long, qty text(10), note text(30))")};
    const char *const qty[] = {"10", "20", "three", "40", "five", "60", "70", "8o", "90", "100"};
    for (int i = 1; i <= 10; ++i)
        source << QStringLiteral("insert into Raw values (%1, '%2', 'note %1')").arg(i).arg(QLatin1String(qty[i - 1]));
    MakeFiles(source, {QStringLiteral("create table Raw (id long, qty long, note text(30))")});
    const QString badFile = testsupport::homeDir() + QStringLiteral("/Documents/Tarnwick/raw_bad.csv");
    QFile::remove(badFile);
    LogOn();
    TTableCopy copy{QStringLiteral("Raw"), QStringLiteral("Raw")};
    copy.OnSummary = [&](QWidget *page) { Find<QSpinBox>(page, "edtErrorsToAllow")->setValue(c.ErrorsToAllow); };
    const TWalked walked = Walk(copy);

    EXPECT_EQ(TargetRows(QStringLiteral("select id from Raw order by id")), c.Copied) << Seen(walked);
    EXPECT_TRUE(walked.Log.contains(QStringLiteral("Please see the Bad File: ") + badFile)) << Seen(walked);
    QFile bad(badFile);
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly)) << badFile.toStdString();
    QByteArray bytes = bad.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    EXPECT_EQ(QString::fromUtf8(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
              QStringList({"\"3\",\"three\",\"note 3\"", "\"5\",\"five\",\"note 5\"", "\"8\",\"8o\",\"note 8\""}))
        << bytes.toStdString();
}

const TLimitCase LimitCases[] = {
    {"NoLimit", 0, {"1", "2", "4", "6", "7", "9", "10"}},
    // The third refused row passes a limit of two: the rows after it stay.
    {"LimitOfTwo", 2, {"1", "2", "4", "6", "7"}},
};

INSTANTIATE_TEST_SUITE_P(Summary, WindowErrorLimit, ::testing::ValuesIn(LimitCases),
                         [](const ::testing::TestParamInfo<TLimitCase> &info) { return std::string(info.param.Name); });

// Stop on the Convert page of a large copy: pressed once the progress shows
// rows, the run ends at its next row and the target keeps what was written.
namespace {

// The GUI road of the program, with the test's body as its event loop: the
// end of a run then says its errors as the program does.
class TGuiRoad : public TApp
{
public:
    explicit TGuiRoad(std::function<void()> body) : FBody(std::move(body)) { SetInstance(this); }
    ~TGuiRoad() override { ClearInstance(); }
    bool IsCommandLine() const override { return false; }
    void RunGUI() override { FBody(); }

private:
    std::function<void()> FBody;
};

} // namespace

TEST_F(WindowRuns, ATargetLockedByAnotherProgramIsWaitedForAndThenSaidPlainly)
{
    MakeItems();
    LogOn();
    // Another program holds the target in a write of its own for the whole run;
    // each try of the copy waits a tenth of a second here.
    std::unique_ptr<TUniConnection> other = testsupport::ConnectAccess(TargetFile);
    other->StartTransaction();
    other->ExecSQL(QStringLiteral("insert into Items values (50, 'other program', 0)"));
    Sides->Target->GetConnection()->SetBusyTimeout(100);

    QStringList reports;
    TApp::Services().ShowUserFailure = [](const QString &message) { ShowUserFailure(message); };
    TConvertSessionExecutor::SetErrorReportHook([&](const QString &title) { reports << title; });
    TWalked walked;
    Dialogs.AnswerMessage(mrOk);  // the error box at the end of the run
    TGuiRoad road([&] { walked = Walk({QStringLiteral("Items"), QStringLiteral("Items")}); });
    road.Run();
    TConvertSessionExecutor::SetErrorReportHook(nullptr);
    TApp::Services() = TAppServices();
    other->Rollback();

    const QString target = QStringLiteral("The target database \"") + TargetFile + QLatin1Char('"');
    EXPECT_TRUE(walked.Log.contains(target + QStringLiteral(" is locked by another program: waiting for it, at most "
                                                            "1 s more.")))
        << Seen(walked);
    QStringList errors;
    for (const auto &shown : Dialogs.Shown())
        if (shown.Type == TMsgDlgType::mtError)
            errors << shown.Text;
    ASSERT_EQ(errors.size(), 1) << Seen(walked);
    EXPECT_TRUE(errors.first().startsWith(target + QStringLiteral(" stayed locked by another program for 1 s: close "
                                                                  "that program, or let it finish writing, then run "
                                                                  "the copy again.")))
        << errors.first().toStdString();
    EXPECT_TRUE(reports.isEmpty()) << "no exception report for a locked file";
    EXPECT_EQ(TargetRows(ItemsRows), QStringList({"2|old two|0", "9|old nine|0"})) << "nothing was written";
}

TEST_F(WindowRuns, StopDuringALargeCopyKeepsTheCommittedRows)
{
    constexpr int Rows = 200000;
    // 60 x 60 x 60 numbers make the rows in one statement.
    QStringList source = {QStringLiteral("create table Digits (n long)"),
                          QStringLiteral("create table Big (ID long primary key, Name text(50), Qty double)")};
    for (int i = 0; i < 60; ++i)
        source << QStringLiteral("insert into Digits values (%1)").arg(i);
    source << QStringLiteral("insert into Big select a.n * 3600 + b.n * 60 + c.n + 1, 'row', a.n "
                             "from Digits a, Digits b, Digits c where a.n * 3600 + b.n * 60 + c.n < %1")
                  .arg(Rows);
    MakeFiles(source, {QStringLiteral("create table Big (ID long primary key, Name text(50), Qty double)")});
    LogOn();

    bool pressed = false;
    TTableCopy copy{QStringLiteral("Big"), QStringLiteral("Big")};
    copy.OnSummary = [&](QWidget *summary) {
        // The run keeps the window's events going after each row, so this
        // watcher sees the Convert page while the rows are being copied.
        auto *watch = new QTimer(summary);
        watch->setInterval(0);
        QObject::connect(watch, &QTimer::timeout, watch, [&, watch] {
            auto *host = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QWidget *page = host ? Page(host) : nullptr;
            if (!page || page->objectName() != QLatin1String("OutputDlg"))
                return;
            auto *bar = Find<QProgressBar>(page, "pbConvert");
            auto *stop = Find<QPushButton>(page, "btnStop");
            if (!stop->isEnabled() || bar->value() <= bar->minimum())
                return;
            watch->stop();
            pressed = true;
            stop->click();
        });
        watch->start();
    };
    const TWalked walked = Walk(copy);
    ASSERT_TRUE(pressed) << Seen(walked);
    EXPECT_TRUE(walked.Log.split(QLatin1Char('\n')).contains(QStringLiteral("Stopped"))) << Seen(walked);

    const int inTarget = TargetRows(QStringLiteral("select count(*) from Big")).value(0).toInt();
    EXPECT_GT(inTarget, 0);
    EXPECT_LT(inTarget, Rows) << "stopped before the end";
    EXPECT_TRUE(walked.Log.contains(QStringLiteral("Total Convert Records: %1").arg(inTarget))) << Seen(walked);
    // The rows kept are the first ones read, none twice.
    EXPECT_EQ(TargetRows(QStringLiteral("select max(ID) from Big")).value(0).toInt(), inTarget);
}
