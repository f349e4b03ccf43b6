// Providers of the data-access layer. A connection works only with a
// provider that has been made available by creating its provider object; the
// program finds the provider class by its qualified class name
// ("AccessUniProvider.TAccessUniProvider").
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TUniProvider : public TObject
{
public:
    ~TUniProvider() override = default;
    // The provider name connections use ("Access").
    virtual QString GetProviderName() const = 0;
};

namespace dac {

// Whether a provider of that name (ignoring case) was made available.
bool IsProviderAvailable(const QString &providerName);
void MakeProviderAvailable(const QString &providerName);

// The layer's own registry of provider classes by qualified class name, kept
// here because the program's class registry lives above this layer.
using TProviderMaker = std::function<std::unique_ptr<TUniProvider>()>;
void RegisterProviderClass(const QString &qualifiedClassName, TProviderMaker maker);
// nullptr when nothing registered the name (compared ignoring case).
std::unique_ptr<TUniProvider> CreateProvider(const QString &qualifiedClassName);

// Registers the layer's providers ("AccessUniProvider.TAccessUniProvider").
// Called from the program's explicit initialisation; safe to call again.
void RegisterDacProviders();

}  // namespace dac
