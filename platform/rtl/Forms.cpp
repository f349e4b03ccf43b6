#include "platform/rtl/Forms.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <ctime>

namespace {

// Nanoseconds (monotonic clock) of the last processing; 0 = never.
std::atomic<qint64> lastProcessed{0};

// The coarse monotonic clock: a copy runs this once per row, and the coarse
// clock is read without the time counter (about a third of the cost) at a
// resolution of a few milliseconds, fine for an interval of
// ProcessMessagesInterval.
qint64 nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool onApplicationThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread();
}

} // namespace

void ProcessMessagesNow()
{
    if (!onApplicationThread())
        return;
    lastProcessed.store(nowNs(), std::memory_order_relaxed);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ProcessMessages()
{
    const qint64 now = nowNs();
    const qint64 last = lastProcessed.load(std::memory_order_relaxed);
    if (last != 0 && now - last < qint64(ProcessMessagesInterval) * 1000000)
        return;
    ProcessMessagesNow();
}

namespace {

QMutex &titleMutex()
{
    static QMutex m;
    return m;
}

QString &titleText()
{
    static QString title;
    return title;
}

} // namespace

QString ApplicationTitle()
{
    QMutexLocker lock(&titleMutex());
    return titleText();
}

void SetApplicationTitle(const QString &title)
{
    QMutexLocker lock(&titleMutex());
    titleText() = title;
}
