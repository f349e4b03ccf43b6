// The class registry: classes chosen at run time by their unit-qualified name
// ("UAccessWriter.TAccessWriter") are registered once, in explicit init
// functions, and made by name; the checked cast narrows an object handed over
// as a base class and names both types and the real one when it fails.
//
// A registered class is made either without arguments (plain objects derived
// from TObject) or with an owner (components: QObject classes made with their
// Qt parent). When the class has an Init() step it runs right after
// construction, since a C++ constructor cannot call the overrides of a
// derived class.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/RtlObject.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

class QWidget;

class TRttiUtil
{
public:
    TRttiUtil() = delete;

    using ObjectFactory = std::function<std::unique_ptr<TObject>()>;
    using ComponentFactory = std::function<QObject *(QObject *owner)>;

    // Registration under "Unit.TClass" (the lookup ignores letter case);
    // a second registration of a name replaces the first.
    static void RegisterClass(const QString &qualifiedName, ObjectFactory factory);
    static void RegisterComponentClass(const QString &qualifiedName, ComponentFactory factory);
    static void UnregisterClass(const QString &qualifiedName);
    static bool IsRegistered(const QString &qualifiedName);

    // RegisterType<TAccessWriter>() registers "UAccessWriter.TAccessWriter":
    // the unit is "U" + the class name without its "T" unless given.
    template <class T>
    static QString RegisterType(const QString &unitName = QString());

    // A new instance of the named class. An unknown name logs
    // "Can not find class type: <name>" at error level on the Global logger
    // and raises the same text; a component class raises "Invalid class typecast".
    static std::unique_ptr<TObject> CreateObject(const QString &qualifiedName);
    // The same for components: the instance gets the owner as its Qt parent
    // (which then owns it; with no owner the caller does). A class that is
    // not a component raises "Invalid class typecast".
    static QObject *CreateComponent(const QString &qualifiedName, QObject *owner);

    // The object as Target when it is one (or derives from it); null stays
    // null. Otherwise raises "Cast Error: <Source> to <Target>, Real type: <class>".
    template <class Target, class Source>
    static Target *Cast(Source *object);

    template <class T>
    static std::unique_ptr<T> CreateObjectAs(const QString &qualifiedName);
    template <class T>
    static T *CreateComponentAs(const QString &qualifiedName, QObject *owner);

    // The plain class name of a type, as the messages name it.
    template <class T>
    static QString TypeName() { return ClassNameOf(typeid(T)); }

    // The failure text of a cast; used by the templates.
    [[noreturn]] static void RaiseCastError(const QString &source, const QString &target,
                                            const QString &real);

private:
    template <class T>
    static void runInit(T &object)
    {
        if constexpr (requires(T &t) { t.Init(); })
            object.Init();
    }

    template <class T, class W>
    static W *widgetOwner(QObject *owner);
};

// ---------------------------------------------------------------------------

template <class T, class W>
W *TRttiUtil::widgetOwner(QObject *owner)
{
    if (!owner)
        return nullptr;
    if (!owner->isWidgetType())
        throw Exception(QStringLiteral("Invalid class typecast"));
    return static_cast<W *>(owner);
}

template <class T>
QString TRttiUtil::RegisterType(const QString &unitName)
{
    const QString className = TypeName<T>();
    QString unit = unitName;
    if (unit.isEmpty())
        unit = QStringLiteral("U") + (className.startsWith(QLatin1Char('T')) ? className.mid(1) : className);
    const QString qualified = unit + QLatin1Char('.') + className;

    if constexpr (std::is_base_of_v<QObject, T>) {
        // A component: made with its owner as Qt parent.
        if constexpr (std::is_constructible_v<T, QWidget *> && !std::is_constructible_v<T, QObject *>) {
            RegisterComponentClass(qualified, [](QObject *owner) -> QObject * {
                using W = std::conditional_t<std::is_same_v<T, void>, void, QWidget>;
                auto *object = new T(widgetOwner<T, W>(owner));
                try {
                    runInit(*object);
                } catch (...) {
                    delete object;
                    throw;
                }
                return object;
            });
        } else {
            static_assert(std::is_constructible_v<T, QObject *>,
                          "a registered component needs a constructor taking its owner");
            RegisterComponentClass(qualified, [](QObject *owner) -> QObject * {
                auto *object = new T(owner);
                try {
                    runInit(*object);
                } catch (...) {
                    delete object;
                    throw;
                }
                return object;
            });
        }
    } else {
        static_assert(std::is_base_of_v<TObject, T>, "a registered class derives from TObject");
        static_assert(std::is_default_constructible_v<T>, "a registered class needs a constructor without arguments");
        RegisterClass(qualified, []() -> std::unique_ptr<TObject> {
            auto object = std::make_unique<T>();
            runInit(*object);
            return object;
        });
    }
    return qualified;
}

template <class Target, class Source>
Target *TRttiUtil::Cast(Source *object)
{
    if (!object)
        return nullptr;
    if (auto *target = dynamic_cast<Target *>(object))
        return target;
    RaiseCastError(TypeName<Source>(), TypeName<Target>(), ClassNameOf(typeid(*object)));
}

template <class T>
std::unique_ptr<T> TRttiUtil::CreateObjectAs(const QString &qualifiedName)
{
    std::unique_ptr<TObject> object = CreateObject(qualifiedName);
    T *target = Cast<T>(object.get());
    object.release();
    return std::unique_ptr<T>(target);
}

template <class T>
T *TRttiUtil::CreateComponentAs(const QString &qualifiedName, QObject *owner)
{
    QObject *object = CreateComponent(qualifiedName, owner);
    if (auto *target = dynamic_cast<T *>(object))
        return target;
    const QString real = ClassNameOf(typeid(*object));
    delete object;
    RaiseCastError(QStringLiteral("TComponent"), TypeName<T>(), real);
}
