// Where a run says what it does: the executor gives every text to its
// outputer, which appends it as a time-stamped line to the run's log file
// (when one is named) and, in subclasses, shows it.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class TOutputer : public TObject
{
public:
    TOutputer();
    ~TOutputer() override;

    // Connects the outputer to what it reports on.
    virtual void Bind() = 0;
    virtual void Reset();
    // Appends "[time] text" to the output file when a name is set. A file that
    // cannot be written loses the line (said once on standard error) instead
    // of raising into the run that reports.
    virtual void Output(const QString &text);

    void SetFileName(const QString &fileName) { FFileName = fileName; }
    QString FileName() const { return FFileName; }
    // Some line could not be written to the output file.
    bool WriteFailed() const { return FWriteFailed; }

protected:
    QString FFileName;

private:
    bool FWriteFailed = false;
};
