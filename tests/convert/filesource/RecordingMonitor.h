// A progress monitor that keeps everything it was told, for the tests to
// compare against, and can run a hook on each progress step.
#pragma once

#include "convert/UProgressMonitor.h"

#include <QList>
#include <QStringList>
#include <functional>

class RecordingMonitor : public TProgressMonitor
{
public:
    QList<int> Totals;
    QList<int> Steps;
    QStringList Messages;
    int Resets = 0;
    std::function<void(int)> OnProgress;

    void SetTotal(int total) override { Totals << total; }
    void Progress(int done) override
    {
        Steps << done;
        if (OnProgress)
            OnProgress(done);
    }
    void Finish(int done) override { Steps << done; }
    void Reset() override { ++Resets; }
    void SetNotify(const QString &) override {}
    void SetMessage(const QString &text) override { Messages << text; }
};
