/*
 * Holds the database sides of a conversion program from start to shut-down. Init derives the kind
 * names, builds the sides and convert factories from them and publishes plain pointers to all
 * four; Done withdraws those pointers before it frees the objects. Readers of the published
 * pointers therefore get nullptr outside that span and never own what they get. When both sides
 * are one database, only the source side exists and TargetSide answers with it. RunCommandLine
 * lends the same objects to a command line processor and turns its outcome into the exit code.
 */
#include "database/UDBConvertApp.h"

#include "platform/dac/AccessEngine.h"
#include "platform/rtl/Exception.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "database/UDBConvertCmdLineProcessor.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UDBLogon.h"
#include "database/UDBLogonOption.h"
#include "database/UDBObjectFactory.h"
#include "database/UDBUtil.h"
#include "platform/dac/Uni.h"

namespace {

struct TPublishedDBSides
{
    TDBObjectFactory *SourceSide = nullptr;
    TDBObjectFactory *TargetSide = nullptr;
    TDBConvertObjectFactory *SourceConvertFactory = nullptr;
    TDBConvertObjectFactory *TargetConvertFactory = nullptr;
};

TPublishedDBSides &published()
{
    // Built on the first call with four null pointers, so the getters below can be asked before
    // Init has run.
    static TPublishedDBSides sides;
    return sides;
}

} // namespace

QString DBSideInfoText(const QString &kind, TDBObjectFactory *side)
{
    if (!side || !side->GetConnection() || !side->GetConnection()->Connected())
        return QString();
    TUniConnection *connection = side->GetConnection();
    QString text = QStringLiteral("DB Type: ") + kind + QStringLiteral("\r\n") + QStringLiteral("Version: ") +
                   connection->ServerVersion();
    // The engine's version alone would hide that the file is Access's own.
    const dac::TDatabaseFileKind fileKind = dac::DetectDatabaseFile(connection->Database());
    // Only the three genuine kinds add the file line; for the others the text ends after the
    // version.
    if (fileKind == dac::TDatabaseFileKind::GenuineJet3 || fileKind == dac::TDatabaseFileKind::GenuineJet4
        || fileKind == dac::TDatabaseFileKind::GenuineAce)
        text += QStringLiteral("\r\nFile: genuine Microsoft Access database (") +
                dac::DatabaseFileKindName(fileKind) + QStringLiteral("), read-only");
    return text;
}

TDBObjectFactory *SourceDBObjectFactory()
{
    return published().SourceSide;
}

TDBObjectFactory *TargetDBObjectFactory()
{
    return published().TargetSide;
}

TDBConvertObjectFactory *SourceDBConvertObjectFactory()
{
    return published().SourceConvertFactory;
}

TDBConvertObjectFactory *TargetDBConvertObjectFactory()
{
    return published().TargetConvertFactory;
}

void PublishDBSides(TDBObjectFactory *sourceSide, TDBObjectFactory *targetSide,
                    TDBConvertObjectFactory *sourceConvertFactory, TDBConvertObjectFactory *targetConvertFactory)
{
    published() = {sourceSide, targetSide, sourceConvertFactory, targetConvertFactory};
}

TDBConvertApp::TDBConvertApp() = default;

TDBConvertApp::~TDBConvertApp()
{
    // Done belongs to this level, so the shut-down runs while it still exists.
    Shutdown();
}

TDBConvertApp *TDBConvertApp::Instance()
{
    // The cast gives null both when no application object exists and when it is of another class,
    // so both cases raise the same exception.
    auto *app = dynamic_cast<TDBConvertApp *>(CurrentInstance());
    if (!app)
        throw Exception(QStringLiteral("TDBConvertApp not create."));
    return app;
}

void TDBConvertApp::SetSourceKindName()
{
    const QString name = ProductName();
    const qsizetype to = name.indexOf(QLatin1String("To"));
    // "AToB" has "To" at 1, so the source code is left(1), "A". The present product name has no
    // "To" and leaves the kind empty, and Init then makes no side unless a derived class sets the
    // kind.
    FSourceKindName = to < 0 ? QString() : ShortCodeToDBType(name.left(to));
}

void TDBConvertApp::SetTargetKindName()
{
    const QString name = ProductName();
    const qsizetype to = name.indexOf(QLatin1String("To"));
    // Adding 2 steps over "To" itself: in "AToB", mid(3) is "B".
    FTargetKindName = to < 0 ? QString() : ShortCodeToDBType(name.mid(to + 2));
}

TDBObjectFactory *TDBConvertApp::TargetSide() const
{
    // In the one-database case both sides are the same pointer; the command line processor
    // compares the two to log on just once.
    return FTargetSide ? FTargetSide.get() : (IsOneDatabase() ? FSourceSide.get() : nullptr);
}

void TDBConvertApp::Init()
{
    // The kind names come first because they decide whether a side is made and of which kind. Both
    // calls are virtual, so a product's own rule applies here.
    SetSourceKindName();
    SetTargetKindName();
    if (!FSourceKindName.isEmpty())
        FSourceSide = std::make_unique<TDBObjectFactory>(FSourceKindName);
    if (!IsOneDatabase() && !FTargetKindName.isEmpty())
        FTargetSide = std::make_unique<TDBObjectFactory>(FTargetKindName);
    // The convert factories are made even without sides; they then simply get no connection. With
    // one database both are given the same one.
    FSourceConvertFactory = std::make_unique<TDBConvertObjectFactory>();
    FTargetConvertFactory = std::make_unique<TDBConvertObjectFactory>();
    if (SourceSide())
        FSourceConvertFactory->SetConnection(SourceSide()->GetConnection());
    if (TargetSide())
        FTargetConvertFactory->SetConnection(TargetSide()->GetConnection());
    // Published last, when the sides exist and the factories have their connections.
    PublishDBSides(SourceSide(), TargetSide(), FSourceConvertFactory.get(), FTargetConvertFactory.get());
}

// The published set is cleared only when its source side is this object's own, so a set that
// someone else published stays in place.
void TDBConvertApp::Done()
{
    // Nothing may reach the sides through the published pointers once they
    // are gone (the main window is destroyed later, at process exit).
    if (published().SourceSide == SourceSide())
        PublishDBSides(nullptr, nullptr, nullptr, nullptr);
    // reset() empties the field before the object goes, so nothing freed
    // later sees a side half destroyed.
    FSourceSide.reset();
    // Empty in the one-database case, so the shared side is freed once, through FSourceSide.
    FTargetSide.reset();
    FSourceConvertFactory.reset();
    FTargetConvertFactory.reset();
}

TObject *TDBConvertApp::GetSourceLogonOption() const
{
    TDBObjectFactory *side = SourceSide();
    return side ? side->GetDBLogon()->GetDBLogonOption() : nullptr;
}

TObject *TDBConvertApp::GetTargetLogonOption() const
{
    TDBObjectFactory *side = TargetSide();
    return side ? side->GetDBLogon()->GetDBLogonOption() : nullptr;
}

QString TDBConvertApp::GetSourceDBInfo() const
{
    return DBSideInfoText(FSourceKindName, SourceSide());
}

QString TDBConvertApp::GetTargetDBInfo() const
{
    return DBSideInfoText(FTargetKindName, TargetSide());
}

QString TDBConvertApp::GetSystemInfo() const
{
    QString text = TConvertApp::GetSystemInfo();
    // The version is asked only of an open connection. With one database both lines appear and
    // show the same version.
    const auto opened = [](TDBObjectFactory *side) {
        return side && side->GetConnection() && side->GetConnection()->Connected();
    };
    if (opened(SourceSide()))
        text += QStringLiteral("\r\n") + QStringLiteral("Source DB Version: ") +
                SourceSide()->GetConnection()->ServerVersion();
    if (opened(TargetSide()))
        text += QStringLiteral("\r\n") + QStringLiteral("Dest DB Version: ") +
                TargetSide()->GetConnection()->ServerVersion();
    return text;
}

bool TDBConvertApp::RunCommandLine()
{
    // The processor adds its standard error echo to the command line log when built and removes it
    // when destroyed, so the echo lasts for this call only.
    TDBConvertCmdLineProcessor processor;
    processor.SetSourceSide(SourceSide());
    processor.SetTargetSide(TargetSide());
    processor.SetSourceConvertFactory(FSourceConvertFactory.get());
    processor.SetTargetConvertFactory(FTargetConvertFactory.get());
    // Null when the factory is of another class; the processor then reports a session file as
    // invalid.
    processor.SetSessionObjectFactory(dynamic_cast<TConvertSessionObjectFactory *>(SessionObjectFactory()));
    processor.SetArguments(Arguments());
    const bool result = processor.Execute();
    // A scheduled job must be able to tell a failed run from a good one, and
    // a mistyped command line (1) from a run that failed (2).
    const int exitCode = processor.ExitCode();
    // The processor's own code wins, because a run whose logon worked can return true although one
    // of its sessions failed; the recorded failure still gives 2. A false result with code 0 also
    // becomes 2.
    SetExitCode(exitCode != 0 ? exitCode : result ? 0 : 2);
    return result;
}
