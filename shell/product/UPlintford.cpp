/*
 * Holds the window road and the session makers in process-wide statics, so a program can plug them
 * in before it has an application object. The overrides read those statics when they are called: a
 * missing maker yields null, while a missing window road raises.
 */
#include "shell/product/UPlintford.h"

#include "platform/rtl/Exception.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"

namespace {

// The static sits inside the function, so it is built at the first use, even when a setter runs
// during another unit's start-up.
TPlintford::TWindowRoad &windowRoad()
{
    static TPlintford::TWindowRoad road;
    return road;
}

TPlintford::TSessionMakers &sessionMakers()
{
    static TPlintford::TSessionMakers makers;
    return makers;
}

} // namespace

TPlintford::~TPlintford() = default;

void TPlintford::SetWindowRoad(TWindowRoad road)
{
    windowRoad() = std::move(road);
}

void TPlintford::SetSessionMakers(TSessionMakers makers)
{
    sessionMakers() = std::move(makers);
}

std::unique_ptr<TObject> TPlintford::CreateBatchFileCreator(TObject *sourceLogonOption, TObject *targetLogonOption)
{
    // Until SetSessionMakers is called the default-made struct holds empty functions, so the test
    // below yields null instead of calling one.
    const auto &make = sessionMakers().MakeBatchFileCreator;
    return make ? make(sourceLogonOption, targetLogonOption) : nullptr;
}

std::unique_ptr<TObject> TPlintford::CreateSessionManager(TObject *batchFileCreator)
{
    const auto &make = sessionMakers().MakeSessionManager;
    return make ? make(batchFileCreator) : nullptr;
}

void TPlintford::SetSourceKindName()
{
    SetSourceKindNameTo(KindName());
}

void TPlintford::SetTargetKindName()
{
    SetTargetKindNameTo(KindName());
}

std::unique_ptr<TObject> TPlintford::CreateSessionObjectFactory()
{
    return TPlintfordSessionObjectFactory::Create();
}

void TPlintford::RunGUI()
{
    // A copy: the road may take itself out while it runs.
    const TWindowRoad road = windowRoad();
    if (!road)
        throw Exception(QStringLiteral("This program has no windows; start Tarnwick without arguments for them."));
    road();
}
