// Every wizard's Convert page while another program holds the target in a
// write of its own: the page stays live, its notice counts the wait down,
// and Stop pressed during the wait ends the item at once as stopped, the
// target as it was.
#include "WizardWindow.h"

#include "tests/support/EventWatch.h"

#include <QLabel>

#include <algorithm>

using namespace wizardwindow;

namespace {

struct TLockCase
{
    const char *Label;
    TWalk (WizardWindow::*Copy)(const QString &);
    const char *TargetSql;  // the rows the copy would write
};

// What the watch saw of the Convert page during the run.
struct TSeen
{
    QStringList Notices;  // the page's notice line, each text once
    qint64 StoppedAt = -1;
    qint64 LargestGapBeforeStop = -1;
};

class LockedTarget : public WizardWindow, public ::testing::WithParamInterface<TLockCase>
{
protected:
    static bool IsConvertPage(const QWidget *page)
    {
        return page && (page->objectName() == QLatin1String("OutputDlg") ||
                        page->objectName() == QLatin1String("OutputAllDlg"));
    }
};

} // namespace

TEST_P(LockedTarget, StopDuringTheWaitEndsTheItemAtOnceAndLeavesTheTarget)
{
    const TLockCase &c = GetParam();
    const QString sql = QLatin1String(c.TargetSql);
    // Each of the few tries of a write waits 2 s: the whole wait would last
    // 10 s.
    Sides->Target->GetConnection()->SetBusyTimeout(2000);
    std::unique_ptr<TUniConnection> other;
    QStringList before;
    BeforeRun = [&](QDialog *) {
        before = TargetRows(sql);
        other = testsupport::ConnectAccess(TargetFile);
        other->StartTransaction();
        other->ExecSQL(QStringLiteral("insert into Stock values (99, 'other program', 0)"));
    };
    qint64 ranTo = -1;
    std::unique_ptr<testsupport::TEventWatch> watch;
    TSeen seen;
    AfterRun = [&](QDialog *) { ranTo = watch->Now(); };
    // Once the notice has counted down a second, Stop.
    watch = std::make_unique<testsupport::TEventWatch>([&] {
        // Another modal dialog (New Table's) may be the one in front.
        auto *host = dynamic_cast<TWizardHostDlg *>(QApplication::activeModalWidget());
        QWidget *page = host ? host->CurrentPage() : nullptr;
        if (!IsConvertPage(page) || seen.StoppedAt >= 0)
            return;
        const QString notice = Find<QLabel>(page, "lblNotify")->text();
        if (!notice.contains(QStringLiteral("is locked by another program: waiting for it")) ||
            seen.Notices.contains(notice))
            return;
        seen.Notices << notice;
        if (seen.Notices.size() < 2)
            return;
        seen.LargestGapBeforeStop = watch->LargestGap();
        seen.StoppedAt = watch->Now();
        Find<QPushButton>(page, "btnStop")->click();
    });
    Dialogs.AnswerMessage(mrNo);  // the offer to save the session on closing
    const TWalk walk = (this->*c.Copy)(QString());
    watch->Stop();
    ASSERT_TRUE(other) << Seen(walk);
    other->Rollback();

    ASSERT_GE(seen.StoppedAt, 0) << "the wait was never seen counting down: " << Seen(walk);
    const QString target = QStringLiteral("The target database \"") + TargetFile + QLatin1Char('"');
    EXPECT_EQ(seen.Notices, QStringList({target + QStringLiteral(" is locked by another program: waiting for it, at "
                                                                 "most 10 s more."),
                                         target + QStringLiteral(" is locked by another program: waiting for it, at "
                                                                 "most 9 s more.")}));
    // The events were served all the while (the window's rule is every few
    // milliseconds): a wait inside the engine would leave one gap as long as
    // the wait. Half the time watched is the bound, so that a loaded
    // machine's late timer is no fault.
    EXPECT_LT(seen.LargestGapBeforeStop, std::max<qint64>(seen.StoppedAt / 2, 500));
    // The item ended at the Stop, not when the 10 s had passed.
    ASSERT_GE(ranTo, seen.StoppedAt) << Seen(walk);
    EXPECT_LT(ranTo - seen.StoppedAt, 3000) << Seen(walk);
    EXPECT_TRUE(walk.Output.contains(QStringLiteral("Stopped while the target database \"") + TargetFile +
                                     QStringLiteral("\" was locked by another program: the statement that waited "
                                                    "for it wrote nothing.")))
        << Seen(walk);
    EXPECT_FALSE(walk.Output.contains(QStringLiteral("stayed locked"))) << Seen(walk);
    for (const auto &shown : Dialogs.Shown())
        EXPECT_NE(shown.Type, TMsgDlgType::mtError) << shown.Text.toStdString();
    EXPECT_EQ(TargetRows(sql), before);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWizard, LockedTarget,
    ::testing::Values(TLockCase{"TableToTable", &WizardWindow::TableCopy, "select ID, Name from CUSTOMERS order by ID"},
                      TLockCase{"Query", &WizardWindow::QueryCopy, "select ID, Name, Amount from BigOrders order by ID"},
                      TLockCase{"Similar", &WizardWindow::SimilarCopy, "select ID, Item, Qty from Stock order by ID"},
                      TLockCase{"Many", &WizardWindow::ManyCopy, "select ID, Name from CUSTOMERS order by ID"}),
    [](const ::testing::TestParamInfo<TLockCase> &info) { return std::string(info.param.Label); });
