/*
 * Keeps one process-wide factory pointer, which it does not own, behind a lookup that may return
 * null and one that raises instead.
 */
#include "convert/UItemOptionsFactory.h"

#include "platform/rtl/Exception.h"

namespace {
TItemOptionsFactory *g_factory = nullptr;
}

TItemOptionsFactory::~TItemOptionsFactory()
{
    // A factory that is no longer the registered one leaves its successor in place when it goes.
    if (g_factory == this)
        g_factory = nullptr;
}

TItemOptionsFactory *ItemOptionsFactory()
{
    return g_factory;
}

void SetItemOptionsFactory(TItemOptionsFactory *factory)
{
    g_factory = factory;
}

TItemOptionsFactory &RequireItemOptionsFactory()
{
    if (!g_factory)
        throw Exception(QStringLiteral("No session object factory is set up to make item options"));
    return *g_factory;
}
