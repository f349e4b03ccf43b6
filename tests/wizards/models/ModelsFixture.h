// Real database sides for the model tests: a source and a target Access file
// (fresh per test), each with its dictionary, convert factory and SQL executor,
// published as the process-wide sides; a session object factory that makes
// the parts by the product's registered names; and session files on disk.
#pragma once

#include "platform/dac/AccessEngine.h"
#include "tests/support/AccessFixtures.h"
#include "platform/dac/AccessUniProvider.h"
#include "platform/rtl/Classes.h"
#include "tests/support/DacRows.h"
#include "platform/rtl/Exception.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingSqlExecutor.h"
#include "tests/support/TestSupport.h"
#include "database/access/UAccessConvertClassInit.h"
#include "database/UAccessDBClassInit.h"
#include "convert/UConvertSession.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "convert/UConvertTypeOptions.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"
#include "database/UDBUtil.h"
#include "foundation/URttiUtil.h"
#include "database/USqlExecutor.h"
#include "wizards/models/UTableItemMapDestColumnOptions.h"
#include "wizards/models/UTableItemMapSourceColumnOptions.h"
#include "wizards/models/UWizardModelClassInit.h"
#ifdef TARNWICK_WINDOW_TESTS
#include "wizards/variants/UWizardFrameClassInit.h"
#endif
#include "platform/dac/Uni.h"
#include "platform/dac/UniScript.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace modelstest {

// Builds the surroundings of a model test: two new Access files, the objects working on them, a
// factory with its registrations, and helpers for session files. InitClasses does the class
// registration once per process, and SideFile calls it first because it creates its dictionary by
// class name. ModelsTest makes both files, publishes their TDBSide records through process-wide
// setters, and then makes and initialises the factory; TearDown takes these down in the reverse
// order. Sessions come from that factory, so the sides must stay published while one is made and
// used.
inline void InitClasses()
{
    // A static local is initialised the first time control gets here, so the registrations run
    // once however many SideFile objects are made.
    static const bool done = [] {
        AccessDBClassInit();
        AccessConvertClassInit();
        WizardModelClassInit();
#ifdef TARNWICK_WINDOW_TESTS
        // Window tests make pages too: the product's page forms and packages.
        WizardFrameClassInit();
#endif
        return true;
    }();
    (void)done;
}

using ScriptExecutor = testsupport::RecordingSqlExecutor;

// One database file with everything a side of the copy needs.
struct SideFile
{
    // The steps depend on each other: the file must exist before it can be connected, and the
    // dictionary, convert factory and executor all take the open connection. Side is filled last,
    // when the objects it points to exist.
    SideFile(const QString &folder, const QString &name, const QString &role)
    {
        InitClasses();
        FileName = folder + QLatin1Char('/') + name;
        dac::CreateAccessDatabase(FileName, QString());
        Connection = testsupport::ConnectAccess(FileName);
        // The class is looked up by a name put together from the database type and the part, so
        // the class registrations must have run.
        Dictionary = TRttiUtil::CreateObjectAs<TDBDictionary>(
            GetDBClassName(QStringLiteral("Access"), QStringLiteral("DBDictionary")));
        Dictionary->SetConnection(Connection.get());
        ConvertFactory.SetConnection(Connection.get());
        // The recording executor keeps the statements it is given, which lets a test look at the
        // SQL a run has sent.
        Executor = std::make_unique<ScriptExecutor>(Connection.get());
        Side.Role = role;
        Side.DBType = QStringLiteral("Access");
        Side.Dictionary = Dictionary.get();
        Side.SqlExecutor = Executor.get();
        // Side holds plain pointers, this one into the object itself. A SideFile that was moved
        // would leave Side pointing at the old place, so it stays where it was made.
        Side.ConvertFactory = &ConvertFactory;
    }

    // Runs one statement on the side's own connection and returns the number of rows affected. It
    // does not go through Executor, so the set-up SQL of a test does not appear among the recorded
    // statements.
    int Exec(const QString &sql) const
    {
        TUniQuery q(Connection.get());
        q.SetSQL(sql);
        q.Execute();
        return q.RowsAffected();
    }

    // Each row's values joined by "|"; a null shows as <null>.
    QStringList Rows(const QString &sql) const
    {
        return testsupport::RowsOf(*Connection, sql);
    }

    QStringList Tables() const { return Dictionary->GetTableNames(QString())->ToStringList(); }

    QString FileName;
    // Declared before the dictionary, convert factory and executor, and therefore destroyed after
    // them; they all work on this connection.
    std::unique_ptr<TUniConnection> Connection;
    std::unique_ptr<TDBDictionary> Dictionary;
    TDBConvertObjectFactory ConvertFactory;
    std::unique_ptr<ScriptExecutor> Executor;
    // A record of borrowed pointers that owns none of the parts. The process-wide side is the
    // address of this member, so it has to be withdrawn before the SideFile goes.
    TDBSide Side;
};

// The product's session kinds and the registrations of its database parts
// that the session models need (the page parts come with the wizards).
class ModelsFactory : public TConvertSessionObjectFactory
{
public:
    std::unique_ptr<TObject> NewItemMapSourceColumnOptions(const QString &type) override
    {
        // TableSet is the one type with an item map column here; another type throws, with the
        // type named in the message.
        if (type != QLatin1String("TableSet"))
            throw Exception(QStringLiteral("NewItemMapSourceColumnOptions Error SourceType: ") + type);
        return TRttiUtil::CreateObject(QStringLiteral("UTableItemMapSourceColumnOptions.TTableItemMapSourceColumnOptions"));
    }
    std::unique_ptr<TObject> NewItemMapDestColumnOptions(const QString &type) override
    {
        if (type != QLatin1String("TableSet"))
            throw Exception(QStringLiteral("NewItemMapDestColumnOptions Error DestType: ") + type);
        return TRttiUtil::CreateObject(QStringLiteral("UTableItemMapDestColumnOptions.TTableItemMapDestColumnOptions"));
    }
    // Controllers belong to the pages, which the model tests do not make, so these three return
    // null.
    std::unique_ptr<TObject> NewItemMapSourceColumnController(const QString &) override { return nullptr; }
    std::unique_ptr<TObject> NewItemMapDestColumnController(const QString &) override { return nullptr; }
    std::unique_ptr<TObject> NewItemMapFiledsConfigColumnController(const QString &) override { return nullptr; }

protected:
    void RegisterSessionExtensions() override
    {
        // Ties the ending of a session file to its convert type, the same four pairs that the file
        // settings below use.
        RegisterSessionExtension(QStringLiteral(".uld"), QStringLiteral("TableToTable"));
        RegisterSessionExtension(QStringLiteral(".ulq"), QStringLiteral("QueryToTable"));
        RegisterSessionExtension(QStringLiteral(".uls"), QStringLiteral("TableSetToTable"));
        RegisterSessionExtension(QStringLiteral(".ula"), QStringLiteral("TableSetToTableSet"));
    }
    void RegisterSessionFileSettings() override
    {
        // Builds a setting from a registry-like key and an ending. Both %1 marks are replaced by
        // the one argument, so "uld" gives the filter "Session(*.uld)|*.uld".
        const auto setting = [](const char *subKey, const char *ext) {
            return TSessionFileSetting{QString::fromLatin1(subKey), QStringLiteral("Session(*.%1)|*.%1").arg(ext),
                                       QString::fromLatin1(ext), QStringLiteral("Load")};
        };
        RegisterSessionFileSetting(QStringLiteral("TableToTable"), setting("TableSessions", "uld"));
        RegisterSessionFileSetting(QStringLiteral("QueryToTable"), setting("QuerySessions", "ulq"));
        RegisterSessionFileSetting(QStringLiteral("TableSetToTableSet"), setting("AllSessions", "ula"));
        RegisterSessionFileSetting(QStringLiteral("TableSetToTable"), setting("SimilarTablesSessions", "uls"));
    }
    // Left empty because no forms are made through this factory.
    void RegisterFormClasses() override {}
    void RegisterPartClasses() override
    {
        RegisterSource(QStringLiteral("Table_Origin"), QStringLiteral("SourceOptions"),
                       QStringLiteral("TableSourceOptions"));
        RegisterSource(QStringLiteral("Query_Origin"), QStringLiteral("SourceOptions"),
                       QStringLiteral("QuerySourceOptions"));
        RegisterSource(QStringLiteral("Table"), QStringLiteral("SourceOptions"), QStringLiteral("TableSourceOptions"));
        RegisterSource(QStringLiteral("Query"), QStringLiteral("SourceOptions"), QStringLiteral("QuerySourceOptions"));
        // The key is the type together with the kind of part, so "Table" can be registered again
        // here for the source set's choice.
        RegisterSource(QStringLiteral("Table"), QStringLiteral("SourceSetChoiceOptions"),
                       QStringLiteral("SchemaChoiceOptions"));
        RegisterDest(QStringLiteral("Table"), QStringLiteral("DestOptions"), QStringLiteral("TableDestOptions"));
        RegisterDest(QStringLiteral("Table"), QStringLiteral("DestSetContainOptions"),
                     QStringLiteral("SchemaContainOptions"));
    }
};

// A source and a target file published as the two sides, and the factory.
class ModelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both files go into one new folder, so their names must differ, and nothing from an
        // earlier test is found there.
        Folder = testsupport::freshDir(QStringLiteral("models"));
        Source = std::make_unique<SideFile>(Folder, QStringLiteral("source.mdb"), QStringLiteral("source"));
        Target = std::make_unique<SideFile>(Folder, QStringLiteral("target.mdb"), QStringLiteral("target"));
        SetSourceDBSide(&Source->Side);
        SetTargetDBSide(&Target->Side);
        Factory = std::make_unique<ModelsFactory>();
        // Called after construction, when virtual calls reach the Register overrides above; from a
        // base constructor they would not.
        Factory->Init();
    }

    // The factory goes first, then the sides are cleared. The SideFile members are destroyed later
    // with the fixture, so the published pointers do not dangle in between.
    void TearDown() override
    {
        Factory.reset();
        SetSourceDBSide(nullptr);
        SetTargetDBSide(nullptr);
    }

    // A session file of the given lines (CR LF ends) in the test's folder.
    QString WriteSession(const QString &name, const QStringList &lines) const
    {
        const QString path = Folder + QLatin1Char('/') + name;
        QFile file(path);
        // Throws instead of returning an empty path, since NewSession takes an empty path to mean
        // that no file is to be loaded.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write session file");
        for (const QString &line : lines)
            file.write((line + QStringLiteral("\r\n")).toUtf8());
        // The QFile is closed as it goes out of scope here, so the text is on disk before the
        // caller loads it.
        return path;
    }

    QString Path(const QString &name) const { return Folder + QLatin1Char('/') + name; }

    static QByteArray ReadBytes(const QString &path)
    {
        QFile file(path);
        // An unreadable file gives empty bytes, not an error, so a test can put a log into its
        // failure message even if the log was not written.
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }

    // A session of the convert type, loaded from the file when one is given.
    std::unique_ptr<TConvertSession> NewSession(const QString &convertType, const QString &file = QString()) const
    {
        // The convert type comes from the argument and not from the file's ending, so the caller
        // must pass the type that fits the file.
        auto session = Factory->NewSession(TConvertTypeOptions::CreateFromConvertType(convertType));
        if (!file.isEmpty())
            session->LoadFromFile(file);
        return session;
    }

    QString Folder;
    std::unique_ptr<SideFile> Source;
    std::unique_ptr<SideFile> Target;
    std::unique_ptr<ModelsFactory> Factory;
};

} // namespace modelstest
