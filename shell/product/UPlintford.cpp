#include "shell/product/UPlintford.h"

#include "platform/rtl/Exception.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"

namespace {

TPlintford::TWindowRoad &windowRoad()
{
    static TPlintford::TWindowRoad road;
    return road;
}

} // namespace

TPlintford::~TPlintford() = default;

void TPlintford::SetWindowRoad(TWindowRoad road)
{
    windowRoad() = std::move(road);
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
