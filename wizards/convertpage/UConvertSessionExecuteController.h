// Runs the session from the Convert page: both database connections are
// checked first, then the session executor copies every item while the
// page's progress bar, texts and output memo follow the run. Stop ends the
// run at its next row.
#pragma once

#include "wizards/frame/UDataConvertController.h"
#include "wizards/frame/USessionControllerIntf.h"

#include <memory>

class TConvertSession;
class TConvertSessionExecutor;
class TPacedProgressConvertOutputer;

class TConvertSessionExecuteController : public TDataConvertController, public TExecuteControllerIntf
{
public:
    TConvertSessionExecuteController();
    ~TConvertSessionExecuteController() override;

    void InitUI() override;
    void SetSession(TConvertSession *session) override;
    // False when a connection check failed: nothing was run.
    bool Execute() override;
    void Stop() override;

    TConvertSession *Session() const { return FSession; }
    TConvertSessionExecutor *Executor() const { return FExecutor.get(); }
    TPacedProgressConvertOutputer *Outputer() const { return FOutputer.get(); }

protected:
    // Each existing side's logon must answer its connection check; the
    // target is asked only when the source passed.
    bool CheckConnections();
    void Run();

private:
    TConvertSession *FSession = nullptr;
    std::unique_ptr<TPacedProgressConvertOutputer> FOutputer;
    std::unique_ptr<TConvertSessionExecutor> FExecutor;
};
