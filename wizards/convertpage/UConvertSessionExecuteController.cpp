#include "wizards/convertpage/UConvertSessionExecuteController.h"

#include "platform/dac/Uni.h"
#include "platform/rtl/Forms.h"
#include "convert/UConvertMiscOptions.h"
#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertSession.h"
#include "convert/UConvertSessionExecutor.h"
#include "wizards/frame/UConvertUIPackage.h"
#include "database/UDBLogon.h"
#include "wizards/models/UDBSide.h"
#include "wizards/convertpage/UPacedProgressConvertOutputer.h"

namespace {

// A side that is not set up, or has no logon of its own, has nothing to check.
bool SidePasses(TDBSide *side)
{
    return !side || !side->Logon || side->Logon->CheckConnection();
}

} // namespace

TConvertSessionExecuteController::TConvertSessionExecuteController()
    : FOutputer(std::make_unique<TPacedProgressConvertOutputer>()),
      FExecutor(std::make_unique<TConvertSessionExecutor>())
{
    FExecutor->SetOutputer(FOutputer.get());
}

// The outputer goes first: the executor unbinds it from its status after
// every run, so neither points at the other by then.
TConvertSessionExecuteController::~TConvertSessionExecuteController()
{
    FOutputer.reset();
    FExecutor.reset();
}

void TConvertSessionExecuteController::InitUI()
{
    auto *package = CastPartUIPackage<TConvertExecuteUIPackage>(GetUIPackage());
    TOutputUIPackage *output = package->Output();
    FOutputer->SetControls(output->pbConvert, output->lblMessage, output->lblNotify, output->lblPercent,
                           output->memOutput);
}

void TConvertSessionExecuteController::SetSession(TConvertSession *session)
{
    FSession = session;
    FExecutor->SetSession(session);
}

bool TConvertSessionExecuteController::CheckConnections()
{
    return SidePasses(SourceDBSide()) && SidePasses(TargetDBSide());
}

void TConvertSessionExecuteController::Run()
{
    // The session refuses a log file that is the source's data file before a
    // row is read; until then nothing of the run may be written into it.
    const QString logFile = FSession->MiscOptions()->LogFile;
    FOutputer->SetFileName(FSession->IsSourceDataFile(logFile) ? QString() : logFile);
    FOutputer->Reset();
    FOutputer->Output(QStringLiteral("Converting..."));
    // The page stays live through the waits for a locked target and the
    // long statements of the run: Stop ends them.
    const TLiveStatements live;
    FExecutor->Execute();
}

bool TConvertSessionExecuteController::Execute()
{
    if (!CheckConnections())
        return false;
    Run();
    return true;
}

void TConvertSessionExecuteController::Stop()
{
    FExecutor->Stop();
    SetApplicationTitle(QStringLiteral("TarnwickConvert Stop"));
}
