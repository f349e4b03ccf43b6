/*
 * Supplies the monitors' default clock from one timer shared by the process.
 */
#include "convert/UProgressMonitor.h"

#include <QElapsedTimer>

double MonotonicTickMs()
{
    // Started once, by the first call.
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return double(timer.nsecsElapsed()) / 1e6;
}

double TProgressMonitor::Now() const
{
    return MonotonicTickMs();
}
