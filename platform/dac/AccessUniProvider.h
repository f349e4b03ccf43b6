// The Access provider: creating it makes the provider name "Access" available
// to connections. Its engine is the layer's SQLite-based Access engine.
#pragma once

#include "platform/dac/UniProvider.h"

class TAccessUniProvider : public TUniProvider
{
public:
    TAccessUniProvider();
    QString GetProviderName() const override { return QStringLiteral("Access"); }

    static QString QualifiedClassName() { return QStringLiteral("AccessUniProvider.TAccessUniProvider"); }
};
