/*
 * Finds the source and target database sides and reads connection details from them. A side set
 * through SetSourceDBSide or SetTargetDBSide wins; without one, a side is filled from the
 * application's object factories, or the lookup gives null when there is no factory. The Require
 * functions throw where the plain ones give null. A published side is held as a bare pointer, so
 * its owner has to set null before destroying it.
 */
#include "wizards/models/UDBSide.h"

#include "platform/rtl/Exception.h"
#include "database/UDBConvertApp.h"
#include "database/UDBDictionary.h"
#include "database/UDBLogon.h"
#include "database/UDBObjectFactory.h"
#include "database/UDBUtil.h"
#include "platform/dac/Uni.h"

namespace {

// Returns a reference to the slot itself, so the setters can assign through the call.
TDBSide *&Published(bool source)
{
    static TDBSide *sourceSide = nullptr;
    static TDBSide *targetSide = nullptr;
    return source ? sourceSide : targetSide;
}

[[noreturn]] void RaiseMissing(const QString &role, const QString &what)
{
    // Role "source" with "dictionary" gives "The source side has no dictionary."; an empty role
    // reads "The database side" instead.
    throw Exception(QStringLiteral("The ") + (role.isEmpty() ? QStringLiteral("database") : role)
                    + QStringLiteral(" side has no ") + what + QStringLiteral("."));
}

// The side the application published as its database object factory and
// convert factory, seen as a TDBSide (refreshed on every lookup).
TDBSide *ApplicationSide(bool source)
{
    TDBObjectFactory *factory = source ? SourceDBObjectFactory() : TargetDBObjectFactory();
    if (!factory)
        return nullptr;
    // One object per side, refilled in place: a pointer from an earlier lookup stays valid, but
    // its fields change with the next one.
    static TDBSide sourceSide;
    static TDBSide targetSide;
    TDBSide &side = source ? sourceSide : targetSide;
    side.Role = source ? QStringLiteral("source") : QStringLiteral("target");
    side.DBType = factory->GetDBType();
    side.Dictionary = factory->GetDictionary();
    side.Logon = factory->GetDBLogon();
    side.SqlExecutor = factory->GetSqlExecutor();
    side.ConvertFactory = source ? SourceDBConvertObjectFactory() : TargetDBConvertObjectFactory();
    return &side;
}

TDBSide *Lookup(bool source)
{
    if (Published(source))
        return Published(source);
    return ApplicationSide(source);
}

} // namespace

TUniConnection *TDBSide::Connection() const
{
    // The logon decides when there is one; the dictionary's connection is asked for only without a
    // logon.
    if (Logon)
        return Logon->GetConnection();
    return Dictionary ? Dictionary->Connection() : nullptr;
}

bool TDBSide::IsConnected() const
{
    TUniConnection *connection = Connection();
    return connection && connection->Connected();
}

QString TDBSide::ConnectionName() const
{
    if (Logon)
        return Logon->GetConnectionName();
    TUniConnection *connection = Connection();
    return connection ? GetConnectionName(*connection) : QString();
}

QString TDBSide::DatabaseName() const
{
    TUniConnection *connection = Connection();
    return connection ? connection->Database() : QString();
}

TDBDictionary &TDBSide::RequireDictionary() const
{
    if (!Dictionary)
        RaiseMissing(Role, QStringLiteral("dictionary"));
    return *Dictionary;
}

TDBConvertObjectFactory &TDBSide::RequireConvertFactory() const
{
    if (!ConvertFactory)
        RaiseMissing(Role, QStringLiteral("convert factory"));
    return *ConvertFactory;
}

TSqlExecutor &TDBSide::RequireSqlExecutor() const
{
    if (!SqlExecutor)
        RaiseMissing(Role, QStringLiteral("SQL executor"));
    return *SqlExecutor;
}

TDBSide *SourceDBSide()
{
    return Lookup(true);
}

TDBSide *TargetDBSide()
{
    return Lookup(false);
}

void SetSourceDBSide(TDBSide *side)
{
    // A role already given is kept, and an empty one is filled so that RaiseMissing can name the
    // side. Null is allowed and sends later lookups back to the application's factories.
    if (side && side->Role.isEmpty())
        side->Role = QStringLiteral("source");
    Published(true) = side;
}

void SetTargetDBSide(TDBSide *side)
{
    if (side && side->Role.isEmpty())
        side->Role = QStringLiteral("target");
    Published(false) = side;
}

TDBSide &RequireSourceDBSide()
{
    TDBSide *side = Lookup(true);
    if (!side)
        throw Exception(QStringLiteral("The source database side is not set up."));
    return *side;
}

TDBSide &RequireTargetDBSide()
{
    // Throws only when there is neither a published side nor a target factory. The side found may
    // still lack a dictionary, convert factory or SQL executor, which its own Require methods
    // check.
    TDBSide *side = Lookup(false);
    if (!side)
        throw Exception(QStringLiteral("The target database side is not set up."));
    return *side;
}
