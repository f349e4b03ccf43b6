// Runs every item of a convert session through the record loop: a result per
// item ("Success", "Partly", "Failed"), the totals at the end, and every text
// to the outputer and the debug log. A failing item never stops the run.
#pragma once

#include "convert/USessionExecutor.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TBatchOutputer;
class TConvertOutputer;
class TConvertSession;
class TGridDataConverter;

class TConvertSessionExecutor : public TSessionExecutor
{
public:
    TConvertSessionExecutor();
    ~TConvertSessionExecutor() override;

    // The session must be a convert session; the converter works on its item.
    void SetSession(TTaskSession *session) override;
    // Many-item runs of the GUI show their item results there.
    void SetBatchOutputer(TBatchOutputer *outputer) { FBatchOutputer = outputer; }
    bool Execute() override;
    // Ends the current item before its next record; no further item starts.
    void Stop() override;

    TGridDataConverter *Converter() const { return FConverter.get(); }

    // What the last run did, for callers that report a run as a whole (the
    // command line's exit code): the items that failed or ended partly, the
    // items copied, the rows, and whether the run went wrong as a whole.
    const QStringList &FailedItems() const { return FFailedItems; }
    const QStringList &SucceededItems() const { return FSucceededItems; }
    int TotalConverted() const { return FTotal; }
    int HandledItems() const { return FHandled; }
    bool RunFailed() const { return FRunFailed; }
    // Every item ran and succeeded.
    bool AllSucceeded() const;

    // Called after every run of the GUI with "Convert Has Exception.": the
    // error statistics offer their report when the run logged an error. The
    // shell registers it; command-line runs never call it.
    static void SetErrorReportHook(std::function<void(const QString &title)> hook);

protected:
    // The item loop.
    virtual void Convert();

private:
    void DumpTemplateSession();
    // After a GUI run: a plain message for failures the user can put right,
    // else the exception report of the errors logged.
    void ReportRunErrors();
    void BindOutputer();
    void UnbindOutputer();
    void Say(const QString &text);
    void ItemFailed(const QString &message, const QString &place);
    void ReportItemResult(const QString &result, int converted);
    QString ItemName(int itemIndex) const;
    void FinishRun();

    bool FStopped = false;
    int FItemCount = 0;
    int FTotal = 0;
    int FHandled = 0;
    TConvertSession *FConvertSession = nullptr;
    std::unique_ptr<TGridDataConverter> FConverter;
    TConvertOutputer *FConvertOutputer = nullptr;
    TBatchOutputer *FBatchOutputer = nullptr;
    QStringList FFailedItems;
    QStringList FSucceededItems;
    bool FRunFailed = false;
    bool FAnyItemFailed = false;
    // Items that failed for a cause the user can put right (their messages),
    // and whether anything else went wrong in the run.
    QStringList FUserFailures;
    bool FOtherFailure = false;
};
