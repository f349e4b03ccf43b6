// During a live run, a statement that waits for another connection's lock,
// or runs long, keeps the program's events served: the wait sleeps in short
// steps, an observer may end it, and a long statement lets the events
// through as it goes. While such a statement is inside the engine, its
// connection takes no other. Outside a live run a statement keeps the
// events until it returns.
#include "DacTestSupport.h"

#include "platform/rtl/UserFailure.h"
#include "tests/support/EventWatch.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace dactest;
using testsupport::TEventWatch;

namespace {

struct TLockedFile
{
    TLockedFile()
    {
        Holder = newDatabase(&File);
        exec(*Holder, QStringLiteral("create table [T] ([ID] Long)"));
        Waiter = connect(File);
        Holder->StartTransaction();
        exec(*Holder, QStringLiteral("insert into [T] values (1)"));
    }
    ~TLockedFile()
    {
        if (Holder->InTransaction())
            Holder->Rollback();
    }
    QString File;
    std::unique_ptr<TUniConnection> Holder;
    std::unique_ptr<TUniConnection> Waiter;
};

} // namespace

TEST(DacWaits, AWaitForAnotherConnectionsLockServesTheEventsAsItGoes)
{
    TLockedFile locked;
    locked.Waiter->SetBusyTimeout(1500);
    const TLiveStatements live;
    TEventWatch watch;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(errorOf(*locked.Waiter, QStringLiteral("insert into [T] values (2)")), QStringLiteral("database is locked"));
    const qint64 waited = clock.elapsed();
    EXPECT_GE(waited, 1400) << "the whole busy timeout was waited";
    // Served all along: a wait inside the engine would leave one gap as long
    // as the wait. Half the wait is the bound, so that a busy machine's late
    // timer is no fault.
    EXPECT_LT(watch.LargestGap(), waited / 2) << watch.Services() << " services in " << waited << " ms";
    EXPECT_GT(watch.Services(), 5);
}

TEST(DacWaits, TheObserverSeesTheWaitGoOnAndEndsItAtOnce)
{
    TLockedFile locked;
    locked.Waiter->SetBusyTimeout(20000);
    QElapsedTimer clock;
    clock.start();
    QList<int> waits;
    locked.Waiter->SetBusyWaitObserver([&](int waitedMs, int timeoutMs) {
        EXPECT_EQ(timeoutMs, 20000);
        waits << waitedMs;
        return waitedMs < 300;
    });
    EXPECT_EQ(errorOf(*locked.Waiter, QStringLiteral("insert into [T] values (2)")), QStringLiteral("database is locked"));
    EXPECT_LT(clock.elapsed(), 5000) << "ended by the observer, not by the timeout";
    ASSERT_GT(waits.size(), 3);
    EXPECT_EQ(waits.first(), 0);
    EXPECT_TRUE(std::is_sorted(waits.begin(), waits.end()));
    EXPECT_GE(waits.last(), 300);
    // Nothing was written, and the lock once gone the write goes through.
    locked.Holder->Rollback();
    locked.Waiter->SetBusyWaitObserver(nullptr);
    EXPECT_EQ(exec(*locked.Waiter, QStringLiteral("insert into [T] values (3)")), 1);
    EXPECT_EQ(scalar(*locked.Waiter, QStringLiteral("select count(*) from [T]")), QStringLiteral("1"));
}

TEST(DacWaits, AnEventHandlerCannotUseTheWaitingConnectionNorCloseIt)
{
    TLockedFile locked;
    locked.Waiter->SetBusyTimeout(600);
    const TLiveStatements live;
    QStringList refused;
    bool disconnectRefused = false;
    TEventWatch watch([&] {
        if (!locked.Waiter->Busy() || !refused.isEmpty())
            return;
        refused << errorOf(*locked.Waiter, QStringLiteral("select count(*) from [T]"));
        try {
            locked.Waiter->Disconnect();
        } catch (const EUserFailure &) {
            disconnectRefused = true;
        }
    });
    EXPECT_EQ(errorOf(*locked.Waiter, QStringLiteral("insert into [T] values (2)")), QStringLiteral("database is locked"));
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused.first(), QStringLiteral("The database \"") + locked.File +
                                   QStringLiteral("\" is busy with a statement of this program that is still running or "
                                                  "waiting for another program: try again when it has finished."));
    EXPECT_TRUE(disconnectRefused);
    EXPECT_TRUE(locked.Waiter->Connected());
    EXPECT_FALSE(locked.Waiter->Busy());
    EXPECT_EQ(scalar(*locked.Waiter, QStringLiteral("select count(*) from [T]")), QStringLiteral("0"));
}

TEST(DacWaits, ALongStatementServesTheEventsWhileItRuns)
{
    auto c = newDatabase();
    // Millions of steps of the engine's machine in one statement, no row
    // handed out before its end.
    const TLiveStatements live;
    TEventWatch watch;
    QElapsedTimer clock;
    clock.start();
    const QString sum = scalar(*c, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                                  "where i < 3000000) select sum(i) from n"));
    const qint64 ran = clock.elapsed();
    EXPECT_EQ(sum, QStringLiteral("4500001500000"));
    ASSERT_GT(ran, 300) << "long enough to tell";
    EXPECT_LT(watch.LargestGap(), std::max<qint64>(ran / 3, 100)) << watch.Services() << " services in " << ran << " ms";
}

// What a grid does while it reads its page, say, finds the page as it left it.
TEST(DacWaits, OutsideALiveRunAStatementKeepsTheEventsUntilItReturns)
{
    ASSERT_FALSE(TLiveStatements::Active());
    TLockedFile locked;
    locked.Waiter->SetBusyTimeout(300);
    TEventWatch watch;
    EXPECT_EQ(errorOf(*locked.Waiter, QStringLiteral("insert into [T] values (2)")), QStringLiteral("database is locked"));
    EXPECT_EQ(scalar(*locked.Waiter, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                                    "where i < 300000) select count(*) from n")),
              QStringLiteral("300000"));
    EXPECT_EQ(watch.Services(), 0);
    {
        const TLiveStatements live;
        EXPECT_TRUE(TLiveStatements::Active());
    }
    EXPECT_FALSE(TLiveStatements::Active());
}
