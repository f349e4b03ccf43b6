#include "platform/rtl/Forms.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Nanoseconds (steady clock) of the last processing; 0 = never.
std::atomic<qint64> lastProcessed{0};

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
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
