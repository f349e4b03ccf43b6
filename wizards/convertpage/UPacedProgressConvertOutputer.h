// The Convert page's outputer of one item, paced for the window: between two
// changes of the progress display at least MinIntervalMs pass, however fast
// the rows come. Drawing the bar and its texts costs milliseconds each time;
// a fast copy reaches a display row (every Step-th) far more often than the
// eye can follow, and would spend more time drawing than copying. The start,
// the end and every text keep showing at once.
#pragma once

#include "wizards/progress/UProgressConvertOutputer.h"

class TPacedProgressConvertOutputer : public TProgressConvertOutputer
{
public:
    static constexpr double MinIntervalMs = 100;

    void OnStart(TConvertStatus *status) override;
    void OnProgress(TConvertStatus *status) override;

    // How often the display was moved during the last run (after its start).
    int ShownCount() const { return FShownCount; }

private:
    double FLastShown = 0;
    int FShownCount = 0;
};
