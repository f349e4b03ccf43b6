/*
 * Keeps one list of database kinds for the whole process and turns a kind and a role into a class
 * name. Registering a kind stores its descriptor and runs its init; DBKindClassName() then finds
 * the descriptor, looks in it for the role and falls back on the naming rule when either is
 * missing. Registration, search and listing each lock the same mutex.
 */
#include "convert/UDBKindRegistry.h"

#include <QMutex>
#include <QMutexLocker>

#include <deque>

namespace {

QMutex &RegistryMutex()
{
    static QMutex mutex;
    return mutex;
}

// A deque: a descriptor found stays where it is while others are added.
std::deque<TDBKindDescriptor> &Registry()
{
    static std::deque<TDBKindDescriptor> kinds;
    return kinds;
}

} // namespace

const TDBKindRole *TDBKindDescriptor::FindRole(const QString &role) const
{
    for (const TDBKindRole &r : Roles)
        if (r.Role.compare(role, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

const QStringList &DBKindRoleWords()
{
    static const QStringList words = {
        QStringLiteral("DBDictionary"),  QStringLiteral("DBHelper"),     QStringLiteral("LogonForm"),
        QStringLiteral("DBLogonOption"), QStringLiteral("TableCreator"), QStringLiteral("Writer"),
        QStringLiteral("DateFormatParser"), QStringLiteral("Reader")};
    return words;
}

void RegisterDBKind(const TDBKindDescriptor &descriptor)
{
    {
        QMutexLocker lock(&RegistryMutex());
        std::deque<TDBKindDescriptor> &kinds = Registry();
        bool replaced = false;
        for (TDBKindDescriptor &k : kinds)
            if (k.Kind.compare(descriptor.Kind, Qt::CaseInsensitive) == 0) {
                // Overwritten in place, so the kind keeps its position and pointers found earlier
                // now show the new descriptor.
                k = descriptor;
                replaced = true;
            }
        if (!replaced)
            kinds.push_back(descriptor);
    }
    // Run after the lock is released: the mutex is not recursive, so an init that looked up a kind
    // under it would hang.
    if (descriptor.Init)
        descriptor.Init();
}

const TDBKindDescriptor *FindDBKind(const QString &kind)
{
    QMutexLocker lock(&RegistryMutex());
    for (const TDBKindDescriptor &k : Registry())
        if (k.Kind.compare(kind, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

std::vector<TDBKindDescriptor> RegisteredDBKinds()
{
    QMutexLocker lock(&RegistryMutex());
    return {Registry().begin(), Registry().end()};
}

QString DBKindClassName(const QString &kind, const QString &role)
{
    if (const TDBKindDescriptor *d = FindDBKind(kind))
        if (const TDBKindRole *r = d->FindRole(role))
            return r->ClassName;
    // Kind "Abc" with role "Reader" gives "UAbcReader.TAbcReader".
    return QStringLiteral("U") + kind + role + QLatin1Char('.') + QStringLiteral("T") + kind + role;
}
