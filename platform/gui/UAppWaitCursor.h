// The hourglass over the whole program for the span of a scope, restored
// however the scope ends: a second override would need a second restore, so
// a thrown error must not leave the cursor behind.
#pragma once

#include <QApplication>

class TAppWaitCursor
{
public:
    TAppWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TAppWaitCursor() { QApplication::restoreOverrideCursor(); }
    TAppWaitCursor(const TAppWaitCursor &) = delete;
    TAppWaitCursor &operator=(const TAppWaitCursor &) = delete;
};
