// A timer due every few milliseconds that notes the largest gap between two
// of its services, and runs a test's action at each: a window whose events
// are not served for a while shows that while as one gap.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace testsupport {

class TEventWatch
{
public:
    explicit TEventWatch(std::function<void()> action = {}) : FAction(std::move(action))
    {
        FTimer.setInterval(2);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            const qint64 now = FClock.elapsed();
            FLargestGap = std::max(FLargestGap, now - std::max<qint64>(FLast, 0));
            FLast = now;
            ++FServices;
            if (FAction)
                FAction();
        });
        FClock.start();
        FTimer.start();
    }
    TEventWatch(const TEventWatch &) = delete;
    TEventWatch &operator=(const TEventWatch &) = delete;

    // From the start to the first service and from the last one to now (or
    // to Stop) too: a wait that serves nothing shows its whole length.
    qint64 LargestGap() const { return std::max(FLargestGap, End() - std::max<qint64>(FLast, 0)); }
    int Services() const { return FServices; }
    // Milliseconds since the watch began.
    qint64 Now() const { return FClock.elapsed(); }
    // Ends the watch: what it saw stays as it was.
    void Stop()
    {
        FTimer.stop();
        FStoppedAt = FClock.elapsed();
    }

private:
    qint64 End() const { return FStoppedAt >= 0 ? FStoppedAt : FClock.elapsed(); }

    std::function<void()> FAction;
    QTimer FTimer;
    QElapsedTimer FClock;
    qint64 FLast = -1;
    qint64 FLargestGap = 0;
    qint64 FStoppedAt = -1;
    int FServices = 0;
};

} // namespace testsupport
