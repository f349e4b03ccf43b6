/*
 * Makes session, outputer and executor through the factory, wires them together, runs the session
 * and keeps the outcome after those objects are gone.
 */
#include "convert/UConvertSessionCmdHandler.h"

#include "platform/rtl/Exception.h"
#include "convert/UConvertSession.h"
#include "convert/UConvertSessionExecutor.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "convert/UOutputer.h"
#include "foundation/URttiUtil.h"

TConvertSessionCmdHandler::TConvertSessionCmdHandler(TConvertSessionObjectFactory *factory) : FFactory(factory) {}

TConvertSessionCmdHandler::~TConvertSessionCmdHandler() = default;

bool TConvertSessionCmdHandler::Run(const QString &sessionFileName, const QString &logFileName)
{
    // Cleared before anything can throw, so a failed load doesn't leave the previous run's results
    // readable.
    FFailedItems.clear();
    FTotalConverted = 0;
    FLogWriteFailed = false;
    if (!FFactory)
        throw Exception(QStringLiteral("No session object factory"));
    // Declared in making order, so they are freed in the opposite one:
    // executor, outputer, session, also when a step raises.
    std::unique_ptr<TTaskSession> loaded = FFactory->LoadSession(sessionFileName);
    TConvertSession *session = TRttiUtil::Cast<TConvertSession>(loaded.get());
    std::unique_ptr<TOutputer> outputer = FFactory->NewOutputer(sessionFileName, logFileName);
    std::unique_ptr<TSessionExecutor> made = FFactory->NewExecutor(sessionFileName);
    auto *executor = TRttiUtil::Cast<TConvertSessionExecutor>(made.get());

    // The session's destructor clears this again.
    SetCurrentConvertTypeOptions(session->ConvertTypeOptions());
    // Session and outputer must both be set before Execute, which throws without a session and
    // fails the run without a convert outputer.
    executor->SetSession(session);
    executor->SetOutputer(outputer.get());
    executor->SetUnattended(true);
    const bool ran = executor->Execute();

    // Copied out now, because the executor and outputer are destroyed on return.
    FFailedItems = executor->FailedItems();
    FTotalConverted = executor->TotalConverted();
    FLogWriteFailed = outputer->WriteFailed();
    // Execute returns true even when items failed: with one of three items failed, ran is true and
    // AllSucceeded makes the result false.
    return ran && executor->AllSucceeded() && !FLogWriteFailed;
}
