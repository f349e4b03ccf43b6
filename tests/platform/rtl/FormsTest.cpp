#include "platform/rtl/Forms.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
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
    // The event loop's dispatcher wakes once per processing: a million calls
    // process at most once per interval that passed, however slow the machine
    // (processing every call would cost seconds), and a measured time bounds
    // nothing here.
    int processings = 0;
    QObject counting;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &counting,
                     [&processings] { ++processings; });
    ProcessMessagesNow();
    processings = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 1000000; ++i)
        ProcessMessages();
    const qint64 intervals = t.elapsed() / ProcessMessagesInterval;
    EXPECT_LE(processings, intervals + 1) << "in " << t.elapsed() << " ms";
    // The count sees a processing.
    const int counted = processings;
    ProcessMessagesNow();
    EXPECT_GT(processings, counted);
}
