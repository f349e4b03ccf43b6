/*
 * Creates objects and components from a class name given as text, through a process-wide table of
 * factories. Registering stores a factory under the lower-cased name; the Create methods look it
 * up, check that it is of the kind they need and call it. A name therefore has to be registered
 * before it is asked for. One mutex guards the table, but it is released before a factory runs.
 */
#include "foundation/URttiUtil.h"

#include "foundation/ULog.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The Register methods fill one factory and leave the other null; the Create methods take a null
// one as the wrong kind of class.
struct ClassEntry
{
    TRttiUtil::ObjectFactory object;
    TRttiUtil::ComponentFactory component;
};

struct ClassRegistry
{
    QMutex mutex;
    QHash<QString, ClassEntry> entries;  // by lower-cased qualified name
};

ClassRegistry &registry()
{
    static ClassRegistry r;
    return r;
}

QString keyOf(const QString &qualifiedName)
{
    return qualifiedName.toLower();
}

// The entry of a name, or the logged and raised "Can not find class type: ".
ClassEntry findEntry(const QString &qualifiedName)
{
    {
        // The entry is copied out under the lock, and this block ends before the error is logged
        // or a factory runs, so a factory may itself use the registry without a deadlock.
        ClassRegistry &r = registry();
        QMutexLocker lock(&r.mutex);
        const auto it = r.entries.constFind(keyOf(qualifiedName));
        if (it != r.entries.constEnd())
            return it.value();
    }
    const QString message = QStringLiteral("Can not find class type: ") + qualifiedName;
    TLog::Global()->Error(message);
    throw Exception(message);
}

} // namespace

void TRttiUtil::RegisterClass(const QString &qualifiedName, ObjectFactory factory)
{
    ClassRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    // A second registration under the same name, in whatever case, replaces the first, even one
    // made for a component.
    r.entries.insert(keyOf(qualifiedName), ClassEntry{std::move(factory), nullptr});
}

void TRttiUtil::RegisterComponentClass(const QString &qualifiedName, ComponentFactory factory)
{
    ClassRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.entries.insert(keyOf(qualifiedName), ClassEntry{nullptr, std::move(factory)});
}

void TRttiUtil::UnregisterClass(const QString &qualifiedName)
{
    ClassRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.entries.remove(keyOf(qualifiedName));
}

bool TRttiUtil::IsRegistered(const QString &qualifiedName)
{
    ClassRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.entries.contains(keyOf(qualifiedName));
}

std::unique_ptr<TObject> TRttiUtil::CreateObject(const QString &qualifiedName)
{
    const ClassEntry entry = findEntry(qualifiedName);
    if (!entry.object)
        throw Exception(QStringLiteral("Invalid class typecast"));
    return entry.object();
}

QObject *TRttiUtil::CreateComponent(const QString &qualifiedName, QObject *owner)
{
    const ClassEntry entry = findEntry(qualifiedName);
    if (!entry.component)
        throw Exception(QStringLiteral("Invalid class typecast"));
    return entry.component(owner);
}

void TRttiUtil::RaiseCastError(const QString &source, const QString &target, const QString &real)
{
    throw Exception(QStringLiteral("Cast Error: ") + source + QStringLiteral(" to ") + target
                    + QStringLiteral(", Real type: ") + real);
}
