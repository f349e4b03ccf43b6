/*
 * Checks a registry that creates objects from a text of unit and class name, and casts that
 * explain their failure. A type must be registered before its name can be created; the test
 * classes cover a plain base, a derived type with an Init method, an unrelated type and a Qt
 * component. Registrations and the global logger are shared by the process, which is why the
 * appender added here is taken off again.
 */
#include "foundation/URttiUtil.h"

#include "foundation/ULog.h"

#include <gtest/gtest.h>

#include <QObject>

namespace {

class TRttiBase : public TObject
{
};

class TRttiDerived : public TRttiBase
{
public:
    bool initialised = false;
    // Leaves a trace in the flag, so a test can see whether creation by name also called it.
    void Init() { initialised = true; }
};

class TRttiOther : public TObject
{
};

class TRttiComponent : public QObject, public TObject
{
public:
    explicit TRttiComponent(QObject *owner) : QObject(owner) {}
};

class TRttiMemory : public TLogAppender
{
public:
    void Append(const QString &text) override { lines << text; }
    QStringList lines;
};

} // namespace

TEST(RttiUtil, CreatesANewRegisteredInstanceOnEveryCall)
{
    // Without a given unit the name is derived from the class: the leading T is replaced by U, so
    // TRttiDerived gives URttiDerived.
    EXPECT_EQ(TRttiUtil::RegisterType<TRttiDerived>(), QStringLiteral("URttiDerived.TRttiDerived"));
    auto a = TRttiUtil::CreateObject(QStringLiteral("URttiDerived.TRttiDerived"));
    // Names are found regardless of letter case.
    auto b = TRttiUtil::CreateObject(QStringLiteral("urttiderived.trttiderived"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->ClassName(), QStringLiteral("TRttiDerived"));
    EXPECT_TRUE(TRttiUtil::Cast<TRttiDerived>(a.get())->initialised) << "Init runs after construction";
}

TEST(RttiUtil, UnknownNameLogsAndRaises)
{
    TRttiMemory log;
    log.SetErrorLevel();
    TLog::Global()->AddAppender(&log);
    try {
        TRttiUtil::CreateObject(QStringLiteral("UNowhere.TNowhere"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Can not find class type: UNowhere.TNowhere"));
    }
    // The appender is a local object, so leaving it registered would give the global logger a
    // dangling pointer.
    TLog::Global()->RemoveAppender(&log);
    EXPECT_EQ(log.lines, QStringList({QStringLiteral("[error]\tCan not find class type: UNowhere.TNowhere")}));
}

TEST(RttiUtil, CastNamesSourceTargetAndRealType)
{
    TRttiBase base;
    TRttiDerived derived;
    TObject *asObject = &derived;
    EXPECT_EQ(TRttiUtil::Cast<TRttiBase>(asObject), &derived);
    EXPECT_EQ(TRttiUtil::Cast<TRttiDerived>(asObject), &derived);
    // A null pointer passes through as null and is not a cast error.
    EXPECT_EQ(TRttiUtil::Cast<TRttiDerived>(static_cast<TRttiBase *>(nullptr)), nullptr);
    try {
        TRttiUtil::Cast<TRttiDerived>(static_cast<TRttiBase *>(&base));
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Cast Error: TRttiBase to TRttiDerived, Real type: TRttiBase"));
    }
}

TEST(RttiUtil, CreateAsChecksTheKind)
{
    // The explicit unit name takes the place of the derived one.
    TRttiUtil::RegisterType<TRttiOther>(QStringLiteral("UMyUnit"));
    EXPECT_TRUE(TRttiUtil::CreateObjectAs<TRttiOther>(QStringLiteral("UMyUnit.TRttiOther")));
    try {
        TRttiUtil::CreateObjectAs<TRttiBase>(QStringLiteral("UMyUnit.TRttiOther"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        // The source type is TObject because the object is created under that type first and cast
        // afterwards. The real type tells which class was registered.
        EXPECT_EQ(e.Message, QStringLiteral("Cast Error: TObject to TRttiBase, Real type: TRttiOther"));
    }
}

TEST(RttiUtil, ComponentsGetTheirOwner)
{
    TRttiUtil::RegisterType<TRttiComponent>();
    QObject owner;
    TRttiComponent *c = TRttiUtil::CreateComponentAs<TRttiComponent>(QStringLiteral("URttiComponent.TRttiComponent"), &owner);
    ASSERT_TRUE(c);
    // The owner becomes the Qt parent and deletes the component when it goes out of scope, so the
    // test must not delete it.
    EXPECT_EQ(c->parent(), &owner);
    EXPECT_THROW(TRttiUtil::CreateComponent(QStringLiteral("UMyUnit.TRttiOther"), &owner), Exception);
    // A component needs an owner, so the creation call that takes none refuses it.
    EXPECT_THROW(TRttiUtil::CreateObject(QStringLiteral("URttiComponent.TRttiComponent")), Exception);
}
