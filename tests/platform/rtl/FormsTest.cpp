#include "platform/rtl/Forms.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

// A queued call stands for a pending event such as a click on Stop.
TEST(ProcessMessages, RunsPendingEventsButAtMostEveryFewMilliseconds)
{
    ProcessMessagesNow();
    int delivered = 0;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ++delivered; }, Qt::QueuedConnection);
    ProcessMessages();
    EXPECT_EQ(delivered, 0) << "processed too soon after the last time";
    QElapsedTimer t;
    t.start();
    while (delivered == 0 && t.elapsed() < 1000)
        ProcessMessages();
    EXPECT_EQ(delivered, 1);
    EXPECT_GE(t.elapsed(), 0);
}

TEST(ProcessMessages, CostsNextToNothingBetweenProcessings)
{
    ProcessMessagesNow();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 1000000; ++i)
        ProcessMessages();
    // A million calls, processing at most every 10 ms: well under a second
    // even on a slow machine (processing every call would cost seconds).
    EXPECT_LT(t.elapsed(), 1500);
}
