// The product's registrations: session kinds, their settings, the page forms
// and the table item-map parts.
#include "platform/rtl/Exception.h"
#include "tests/support/ExceptionText.h"
#include "tests/support/TestSupport.h"
#include "convert/UConvertTypeOptions.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "convert/UTaskSession.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Gives each test a factory of its own and registers no model or form classes. A request that
// passes the factory's own checks therefore ends in the class registry's error, and the class
// named in that error shows which one the factory chose.
class RegistrationsTest : public ::testing::Test
{
protected:
    void SetUp() override { Factory = TPlintfordSessionObjectFactory::Create(); }
    std::unique_ptr<TPlintfordSessionObjectFactory> Factory;
};

// What the part table names is shown by what it makes: every options role
// makes its model and every sample session loads into its kind's models
// (tests/shell/product).

TEST_F(RegistrationsTest, SessionKindsAndTheirSettings)
{
    // The lists are compared with their order, so moving an extension fails here just as adding or
    // removing one does.
    EXPECT_EQ(Factory->SessionExtensions(),
              (QStringList{QStringLiteral(".uld"), QStringLiteral(".ulq"), QStringLiteral(".uls"), QStringLiteral(".ula")}));
    EXPECT_EQ(Factory->GetConvertTypeOfExt(QStringLiteral(".uls")), QStringLiteral("TableSetToTable"));
    EXPECT_EQ(Factory->GetConvertTypeOfExt(QStringLiteral(".ula")), QStringLiteral("TableSetToTableSet"));
    const TSessionFileSetting query = Factory->GetSessionFileSetting(QStringLiteral("QueryToTable"));
    EXPECT_EQ(query.RecentSubKey, QStringLiteral("QuerySessions"));
    EXPECT_EQ(query.Filter, QStringLiteral("Import From Query Session(*.ulq)|*.ulq"));
    // The default extension has no leading dot, while GetConvertTypeOfExt above is asked with one.
    // The filter joins a caption and a pattern with a bar.
    EXPECT_EQ(query.DefaultExt, QStringLiteral("ulq"));
    EXPECT_EQ(query.SectionName, QStringLiteral("Load"));
    EXPECT_EQ(Factory->GetSessionFileSetting(QStringLiteral("TableSetToTable")).Filter,
              QStringLiteral("Similar Tables To 1 Table Import Session(*.uls)|*.uls"));
    EXPECT_EQ(Factory->GetSessionFileSetting(QStringLiteral("TableSetToTableSet")).RecentSubKey,
              QStringLiteral("AllSessions"));
    EXPECT_EQ(Factory->GetSessionFileSetting(QStringLiteral("TableToTable")).Filter,
              QStringLiteral("Import From Table Session(*.uld)|*.uld"));
    // An unknown kind raises nothing: the caller gets a setting equal to a default-constructed one
    // and has to recognise that itself.
    EXPECT_EQ(Factory->GetSessionFileSetting(QStringLiteral("Nothing")), TSessionFileSetting());
    EXPECT_FALSE(Factory->ShowNullIfColumn());
}

// One request for a page form: the item type and page passed to NewDialog, and the full text of
// the error it must raise. The name only labels the test.
struct DialogCase
{
    const char *name;
    QString itemType;
    QString page;
    QString raised;
};

class DialogTest : public RegistrationsTest, public ::testing::WithParamInterface<DialogCase>
{
};

// The forms come with the wizards; until then the class asked for shows in
// the class registry's error.
TEST_P(DialogTest, ChoosesTheForm)
{
    // The whole message is compared, so the test fails if another class is chosen and also if the
    // form can suddenly be made, because then no such error is raised.
    EXPECT_EQ(testsupport::MessageOf([&] { Factory->NewDialog(GetParam().itemType, GetParam().page); }), GetParam().raised);
}

// Joins adjacent literals at compile time, so the argument must be a string literal, not a
// variable. NOTFOUND("OutputDlg") gives "Can not find class type: UOutputDlg.TOutputDlg": the unit
// name with U, a dot, and the class name with T.
#define NOTFOUND(c) QStringLiteral("Can not find class type: U" c ".T" c)

// The Summary and Convert pages depend on the item type as well: Convert asks for TOutputDlg for a
// Table but TOutputAllDlg for a TableSet. A Query has no Dest page, so that pair is refused with
// its own message and no class is looked up.
INSTANTIATE_TEST_SUITE_P(
    Pages, DialogTest,
    ::testing::Values(
        DialogCase{"SourceTable", QStringLiteral("Table"), QStringLiteral("Source"), NOTFOUND("OpenTableDlg")},
        DialogCase{"SourceQuery", QStringLiteral("Query"), QStringLiteral("Source"), NOTFOUND("OpenQueryDlg")},
        DialogCase{"SourceSet", QStringLiteral("TableSet"), QStringLiteral("SourceSet"),
                   NOTFOUND("SelectSourceDBSchemaDlg")},
        DialogCase{"DestTable", QStringLiteral("Table"), QStringLiteral("Dest"), NOTFOUND("SetTableDlg")},
        DialogCase{"DestSet", QStringLiteral("TableSet"), QStringLiteral("DestSet"), NOTFOUND("SelectDestDBSchemaDlg")},
        DialogCase{"SummaryOfATable", QStringLiteral("Table"), QStringLiteral("Summary"),
                   NOTFOUND("PreviewSummaryDlg")},
        DialogCase{"SummaryOfASet", QStringLiteral("TableSet"), QStringLiteral("Summary"),
                   NOTFOUND("SimpleSummaryDlg")},
        DialogCase{"ConvertOfASet", QStringLiteral("TableSet"), QStringLiteral("Convert"), NOTFOUND("OutputAllDlg")},
        DialogCase{"ConvertOfATable", QStringLiteral("Table"), QStringLiteral("Convert"), NOTFOUND("OutputDlg")},
        DialogCase{"QueryDestIsNoPage", QStringLiteral("Query"), QStringLiteral("Dest"),
                   QStringLiteral("Error ItemType/DlgType: Query/Dest")}),
    [](const ::testing::TestParamInfo<DialogCase> &info) { return std::string(info.param.name); });

// Each maker refuses a type other than TableSet with a message that holds the factory class, the
// method and the type it was given, so the failing call can be told from the text alone.
TEST_F(RegistrationsTest, ItemMapPartsServeTableSetsOnly)
{
    EXPECT_EQ(testsupport::MessageOf([&] { Factory->NewItemMapSourceColumnOptions(QStringLiteral("Table")); }),
              QStringLiteral("TPlintfordSessionObjectFactory.NewItemMapSourceColumnOptions Error SourceType: Table"));
    EXPECT_EQ(testsupport::MessageOf([&] { Factory->NewItemMapDestColumnOptions(QStringLiteral("FileSet")); }),
              QStringLiteral("TPlintfordSessionObjectFactory.NewItemMapDestColumnOptions Error DestType: FileSet"));
    // An empty type is refused like a wrong one; nothing follows the colon and blank at the end of
    // the message.
    EXPECT_EQ(testsupport::MessageOf([&] { Factory->NewItemMapSourceColumnController(QString()); }),
              QStringLiteral("TPlintfordSessionObjectFactory.NewItemMapSourceColumnController Error SourceType: "));
    EXPECT_EQ(testsupport::MessageOf([&] { Factory->NewItemMapDestColumnController(QStringLiteral("Query")); }),
              QStringLiteral("TPlintfordSessionObjectFactory.NewItemMapDestColumnController Error DestType: Query"));
    EXPECT_EQ(testsupport::MessageOf([&] { Factory->NewItemMapFiledsConfigColumnController(QStringLiteral("Table")); }),
              QStringLiteral("TPlintfordSessionObjectFactory.NewItemMapFiledsConfigColumnController Error DestType: Table"));
    // TableSet passes the type check, so the error now comes from the class registry. This shows
    // that the refusals above are about the type and not about the unregistered class.
    EXPECT_EQ(testsupport::MessageOf([&] { Factory->NewItemMapSourceColumnOptions(QStringLiteral("TableSet")); }),
              NOTFOUND("TableItemMapSourceColumnOptions"));
}

// The convert type decides the controller: TableToTable asks for the table field map, while
// TableSetToTableSet asks for the null one. Both options objects are held in locals, so they
// outlive the calls that take them by reference.
TEST_F(RegistrationsTest, FieldMapControllers)
{
    const auto table = TConvertTypeOptions::CreateFromConvertType(QStringLiteral("TableToTable"));
    const auto sets = TConvertTypeOptions::CreateFromConvertType(QStringLiteral("TableSetToTableSet"));
    EXPECT_EQ(testsupport::MessageOf([&] { Factory->NewFieldMapController(*table); }), NOTFOUND("TableFieldMapController"));
    EXPECT_EQ(testsupport::MessageOf([&] { Factory->NewFieldMapController(*sets); }), NOTFOUND("NullFieldMapController"));
}

TEST_F(RegistrationsTest, ASectionlessQueryFileAsksForTheQueryParts)
{
    const QString file = testsupport::freshDir() + QStringLiteral("/plain.ulq");
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    // No convert type: the extension gives it. (A file without its
    // [Load] section is refused before any part is made.)
    out.write("[Load]\r\nSql=select 1\r\n");
    // Closing flushes the buffered text to disk; LoadSession opens the file by name and could
    // otherwise find it empty.
    out.close();
    // The one-item source side of a query session is made by name; it comes
    // with the wizard parts.
    EXPECT_EQ(testsupport::MessageOf([&] { Factory->LoadSession(file); }), NOTFOUND("1ItemSourceSetOptions"));
}

} // namespace
