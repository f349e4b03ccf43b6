#include "wizards/convertpage/UPacedProgressConvertOutputer.h"

#include "convert/UConvertStatus.h"
#include "wizards/progress/UGUIProgressMonitor.h"

void TPacedProgressConvertOutputer::OnStart(TConvertStatus *status)
{
    TProgressConvertOutputer::OnStart(status);
    FLastShown = Monitor()->Now();
    FShownCount = 0;
}

void TPacedProgressConvertOutputer::OnProgress(TConvertStatus *status)
{
    // Only the rows the monitor would show are timed: a row between its
    // steps shows nothing and must not use up the interval.
    const int step = Monitor()->Step < 1 ? 1 : Monitor()->Step;
    if (status->ConvertedCount % step != 0)
        return;
    const double now = Monitor()->Now();
    if (now - FLastShown < MinIntervalMs)
        return;
    FLastShown = now;
    ++FShownCount;
    TProgressConvertOutputer::OnProgress(status);
}
