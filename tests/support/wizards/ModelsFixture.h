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
#include "tests/support/QuietOutputer.h"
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

// The class registrations the sides and sessions are made from; once.
void InitClasses();

using ScriptExecutor = testsupport::RecordingSqlExecutor;

// One database file with everything a side of the copy needs.
struct SideFile
{
    SideFile(const QString &folder, const QString &name, const QString &role);

    int Exec(const QString &sql) const;

    // Each row's values joined by "|"; a null shows as <null>.
    QStringList Rows(const QString &sql) const;

    QStringList Tables() const;

    QString FileName;
    std::unique_ptr<TUniConnection> Connection;
    std::unique_ptr<TDBDictionary> Dictionary;
    TDBConvertObjectFactory ConvertFactory;
    std::unique_ptr<ScriptExecutor> Executor;
    TDBSide Side;
};

// A copy of the genuine Access file fruit.mdb in a fresh folder, writable by
// its owner; empty when the genuine fixtures are not found.
QString GenuineCopy();

// A connection to a genuine Access file through the genuine reader.
std::unique_ptr<TUniConnection> ConnectGenuine(const QString &file);

// A genuine Access file as the source side of the copy.
struct GenuineSide
{
    explicit GenuineSide(const QString &file);

    std::unique_ptr<TUniConnection> Connection;
    std::unique_ptr<TDBDictionary> Dictionary;
    TDBConvertObjectFactory ConvertFactory;
    std::unique_ptr<ScriptExecutor> Executor;
    TDBSide Side;
};

using testsupport::QuietOutputer;

// The product's session kinds and the registrations of its database parts
// that the session models need (the page parts come with the wizards), from
// the product's own tables (shell/product/UPlintfordSessionKinds.h).
class ModelsFactory : public TConvertSessionObjectFactory
{
public:
    std::unique_ptr<TObject> NewItemMapSourceColumnOptions(const QString &type) override;
    std::unique_ptr<TObject> NewItemMapDestColumnOptions(const QString &type) override;
    std::unique_ptr<TObject> NewItemMapSourceColumnController(const QString &) override { return nullptr; }
    std::unique_ptr<TObject> NewItemMapDestColumnController(const QString &) override { return nullptr; }
    std::unique_ptr<TObject> NewItemMapFiledsConfigColumnController(const QString &) override { return nullptr; }

protected:
    void RegisterSessionExtensions() override;
    void RegisterSessionFileSettings() override;
    void RegisterFormClasses() override {}
    void RegisterPartClasses() override;
    // The product's page parts (UI packages and controllers) of these source
    // types, for the window tests that show the product's own source pages.
    void RegisterProductSourcePages(const QStringList &types);
};

// A source and a target file published as the two sides, and the factory.
class ModelsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A session file of the given lines (CR LF ends) in the test's folder.
    QString WriteSession(const QString &name, const QStringList &lines) const;

    QString Path(const QString &name) const { return Folder + QLatin1Char('/') + name; }

    static QByteArray ReadBytes(const QString &path);

    // A session of the convert type, loaded from the file when one is given.
    std::unique_ptr<TConvertSession> NewSession(const QString &convertType, const QString &file = QString()) const;

    QString Folder;
    std::unique_ptr<SideFile> Source;
    std::unique_ptr<SideFile> Target;
    std::unique_ptr<ModelsFactory> Factory;
};

} // namespace modelstest
