/*
 * Registers a maker under the name "ConvertSessionSaveLoadAgent"; it ignores its arguments and
 * returns a new agent on each call.
 */
#include "wizards/sessions/USessionsClassInit.h"

#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/sessions/UConvertSessionSaveLoadAgent.h"

void SessionsClassInit()
{
    TConvertSessionObjectFactory::RegisterPartMaker(QStringLiteral("ConvertSessionSaveLoadAgent"),
                                                    [](const TPartArgs &) {
                                                        return std::make_unique<TConvertSessionSaveLoadAgent>();
                                                    });
}
