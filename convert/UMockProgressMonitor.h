// A progress monitor that shows nothing: for work that runs without a window
// but is written against a monitor (downloads of unattended runs).
#pragma once

#include "convert/UProgressMonitor.h"

class TMockProgressMonitor : public TProgressMonitor
{
public:
    void SetTotal(int) override {}
    void Progress(int) override {}
    void Finish(int) override {}
    void Reset() override {}
    void SetNotify(const QString &) override {}
    void SetMessage(const QString &) override {}
};
