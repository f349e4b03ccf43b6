/*
 * Keeps two process-wide lists behind one mutex: the provider names made available and the makers
 * that build provider objects by class name. Registering a class does not by itself add a name to
 * the available ones.
 */
#include "platform/dac/UniProvider.h"

#include "platform/dac/AccessUniProvider.h"
#include "platform/dac/genuine/UGenuineAccess.h"

#include <QMutex>
#include <QMutexLocker>
#include <vector>

namespace dac {

namespace {

struct TRegistryState
{
    QMutex Mutex;
    QStringList Available;
    std::vector<std::pair<QString, TProviderMaker>> Classes;
};

TRegistryState &state()
{
    static TRegistryState s;
    return s;
}

}  // namespace

bool IsProviderAvailable(const QString &providerName)
{
    QMutexLocker lock(&state().Mutex);
    return state().Available.contains(providerName, Qt::CaseInsensitive);
}

void MakeProviderAvailable(const QString &providerName)
{
    QMutexLocker lock(&state().Mutex);
    if (!state().Available.contains(providerName, Qt::CaseInsensitive))
        state().Available << providerName;
}

void RegisterProviderClass(const QString &qualifiedClassName, TProviderMaker maker)
{
    QMutexLocker lock(&state().Mutex);
    for (auto &c : state().Classes)
        if (c.first.compare(qualifiedClassName, Qt::CaseInsensitive) == 0) {
            // A second registration replaces the maker, so a name has one entry and repeated
            // registration does not grow the list.
            c.second = std::move(maker);
            return;
        }
    state().Classes.emplace_back(qualifiedClassName, std::move(maker));
}

std::unique_ptr<TUniProvider> CreateProvider(const QString &qualifiedClassName)
{
    // The maker is copied under the lock and called after its release. QMutex is not recursive by
    // default, so a maker that calls back into this registry would otherwise deadlock.
    TProviderMaker maker;
    {
        QMutexLocker lock(&state().Mutex);
        for (auto &c : state().Classes)
            if (c.first.compare(qualifiedClassName, Qt::CaseInsensitive) == 0)
                maker = c.second;
    }
    return maker ? maker() : nullptr;
}

void RegisterDacProviders()
{
    RegisterProviderClass(TAccessUniProvider::QualifiedClassName(), [] { return std::make_unique<TAccessUniProvider>(); });
    RegisterGenuineAccessReader();
}

}  // namespace dac
