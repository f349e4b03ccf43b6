// Runs one session file without any window: the session, its log outputer
// and its executor come from the session object factory; the executor's texts
// go into the run's log file.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <QStringList>

class TConvertSessionObjectFactory;

class TConvertSessionCmdHandler : public TObject
{
public:
    explicit TConvertSessionCmdHandler(TConvertSessionObjectFactory *factory);
    ~TConvertSessionCmdHandler() override;

    // Loads and runs the session. Errors while loading or making the parts
    // leave as exceptions; errors of the items are handled by the executor.
    // True when every item ran and succeeded and the log file took every line.
    bool Run(const QString &sessionFileName, const QString &logFileName);

    // What the last run reported.
    const QStringList &FailedItems() const { return FFailedItems; }
    int TotalConverted() const { return FTotalConverted; }
    // The log file lost lines (it could not be written).
    bool LogWriteFailed() const { return FLogWriteFailed; }

private:
    TConvertSessionObjectFactory *FFactory;
    QStringList FFailedItems;
    int FTotalConverted = 0;
    bool FLogWriteFailed = false;
};
