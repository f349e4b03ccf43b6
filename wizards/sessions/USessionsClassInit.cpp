#include "USessionsClassInit.h"

#include "UConvertSessionObjectFactory.h"
#include "UConvertSessionSaveLoadAgent.h"

void SessionsClassInit()
{
    TConvertSessionObjectFactory::RegisterPartMaker(QStringLiteral("ConvertSessionSaveLoadAgent"),
                                                    [](const TPartArgs &) {
                                                        return std::make_unique<TConvertSessionSaveLoadAgent>();
                                                    });
}
