// The program's start-up registers the file and folder destination parts:
// after the same initialisation the program runs, each part is made by its
// registered name, and the product's factory finds them through the roles a
// format registers for its destination type.
#include "tests/wizards/filedest/TestCsvFormat.h"

#include "wizards/filedest/UFileDestOptions.h"
#include "wizards/filedest/UFileDestParts.h"
#include "wizards/filedest/UFolderContainOptions.h"
#include "wizards/filedest/UFolderDestParts.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "wizards/filedest/USetFileDlg.h"
#include "shell/UTarnwickWindows.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// The unit registrations are made once for the suite, while each test gets its own product factory
// and its own TestCsv registration.
class FileRoadRegistration : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InitializeUnits(); }

    void SetUp() override
    {
        Factory = TPlintfordSessionObjectFactory::Create();
        filedesttest::RegisterTestCsv(*Factory);
    }
    // TearDown runs before the fixture's members are destroyed, so the format is unregistered
    // while Factory still exists.
    void TearDown() override { filedesttest::UnregisterTestCsv(); }

    std::unique_ptr<TPlintfordSessionObjectFactory> Factory;
};

TEST_F(FileRoadRegistration, EveryPartIsMadeByItsNameForTheDestinationType)
{
    const QString type = QStringLiteral("TestCsv");
    // Pairs each registered name with a check on the object made for it. The two options parts
    // must also report the type they were made for and hold TestCsv's export options; for UI
    // packages and controllers the class alone is checked.
    const struct {
        const char *Name;
        std::function<bool(TObject *)> IsExpected;
    } cases[] = {
        {"FileDestOptions",
         [&](TObject *o) {
             // The cast gives null for a missing part or another class, and the && below then
             // stops before using it.
             auto *d = dynamic_cast<TFileDestOptions *>(o);
             return d && d->DestType() == type
                    && dynamic_cast<filedesttest::TTestCsvExportOptions *>(d->ExportOptions());
         }},
        {"FileDestUIPackage", [](TObject *o) { return dynamic_cast<TFileDestUIPackage *>(o) != nullptr; }},
        {"FileDestController", [](TObject *o) { return dynamic_cast<TFileDestController *>(o) != nullptr; }},
        {"FolderContainOptions",
         [&](TObject *o) {
             auto *f = dynamic_cast<TFolderContainOptions *>(o);
             return f && f->DestType() == type
                    && dynamic_cast<filedesttest::TTestCsvExportOptions *>(f->ExportOptions());
         }},
        {"FolderContainUIPackage", [](TObject *o) { return dynamic_cast<TFolderContainUIPackage *>(o) != nullptr; }},
        {"FolderContainController",
         [](TObject *o) { return dynamic_cast<TFolderContainController *>(o) != nullptr; }},
    };
    for (const auto &c : cases) {
        const QString name = QLatin1String(c.Name);
        // A missing registration ends the test here, before MakePart is asked for that name. A
        // part of the wrong class is only recorded, so the remaining names are still tried.
        ASSERT_TRUE(TConvertSessionObjectFactory::HasPartMaker(name)) << c.Name;
        std::unique_ptr<TObject> part = TConvertSessionObjectFactory::MakePart(name, TPartArgs{type});
        EXPECT_TRUE(c.IsExpected(part.get())) << c.Name;
    }
}

TEST_F(FileRoadRegistration, TheProductFactoryFindsThemThroughTheFormatsRoles)
{
    // The temporary smart pointer lives to the end of the full expression, so the raw pointer
    // stays valid through the cast and the comparison.
    EXPECT_NE(dynamic_cast<TFileDestOptions *>(Factory->NewDestOptions(QStringLiteral("TestCsv")).get()), nullptr);
    EXPECT_NE(dynamic_cast<TFolderContainOptions *>(Factory->NewDestSetContainOptions(QStringLiteral("TestCsv")).get()),
              nullptr);
}

TEST_F(FileRoadRegistration, ThePageFormsAreMadeByTheirClassNames)
{
    // The forms are looked up by a string of unit and class name joined by a dot. They get no
    // parent, which leaves the unique_ptr as their owner.
    for (const char *name : {"USetFileDlg.TSetFileDlg", "USetFolderDlg.TSetFolderDlg"}) {
        std::unique_ptr<QObject> form(TRttiUtil::CreateComponent(QLatin1String(name), nullptr));
        // Checks the shared base class only: a null result or an object that is no wizard page
        // fails, and the name tells which one.
        EXPECT_NE(dynamic_cast<TWizardDlg *>(form.get()), nullptr) << name;
    }
}

} // namespace
