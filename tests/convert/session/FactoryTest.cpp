// The session object factory's lookups and their errors, the parts made by
// kind and by destination type, and the parts made by name.
#include "tests/support/ExceptionText.h"
#include "SessionModels.h"
#include "tests/support/TestSupport.h"
#include "convert/ULogConvertOutputer.h"
#include "convert/UConvertSessionExecutor.h"
#include "convert/UConvertTypeOptions.h"
#include "convert/UTaskSession.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

// Checks which class the session object factory picks for a type and role, and how it makes or
// refuses the part. The fixture resets the fake world, registers the fake parts and initialises a
// new factory before each test. Where a wanted part has no maker, the tests compare the text of
// the raised exception, which names the class asked for. The parameterised suite uses the same
// fixture to run that check over a table of conversion types. Class names are registered on the
// fixture's factory, while part makers go through static functions.
class FactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fake world is reached through a static accessor, so without this reset, state left
        // by one test would show in the next.
        FakeWorld::Get().Reset();
        RegisterFakeParts();
        Factory.Init();
    }

    static std::unique_ptr<TConvertTypeOptions> Types(const QString &convertType)
    {
        return TConvertTypeOptions::CreateFromConvertType(convertType);
    }

    TestFactory Factory;
};

TEST_F(FactoryTest, DelimitedTextTypesShareTheTextParts)
{
    // The registration names Txt alone, yet the lookups below ask for Csv and Tsv, so both have to
    // resolve to the entry of Txt.
    Factory.RegisterSource(QStringLiteral("Txt"), QStringLiteral("SourceOptions"), QStringLiteral("TxtSourceOptions"));
    EXPECT_EQ(Factory.GetSourceTypeClass(QStringLiteral("Csv"), QStringLiteral("SourceOptions")),
              QStringLiteral("TxtSourceOptions"));
    EXPECT_EQ(Factory.GetSourceTypeClass(QStringLiteral("Tsv"), QStringLiteral("SourceOptions")),
              QStringLiteral("TxtSourceOptions"));
}

TEST_F(FactoryTest, LookupErrorsNameTheTypeAndTheRole)
{
    // Two failures are told apart. A role that is not known, as in Table/NoRole, gives
    // "TryGetValue False", while Xml/SourceOptions, whose role is in use for other types, gives
    // "Result Empty". Both messages end with the type and role as they were asked for.
    EXPECT_EQ(testsupport::MessageOf([&] { Factory.GetSourceTypeClass(QStringLiteral("Table"), QStringLiteral("NoRole")); }),
              QStringLiteral("TConvertSessionObjectFactory.GetSourceTypeClass TryGetValue False Error "
                             "SourceType/ClassType: Table/NoRole"));
    EXPECT_EQ(testsupport::MessageOf([&] { Factory.GetSourceTypeClass(QStringLiteral("Xml"), QStringLiteral("SourceOptions")); }),
              QStringLiteral("TConvertSessionObjectFactory.GetSourceTypeClass Result Empty Error "
                             "SourceType/ClassType: Xml/SourceOptions"));
    EXPECT_EQ(testsupport::MessageOf([&] { Factory.GetDestTypeClass(QStringLiteral("Table"), QStringLiteral("DestController")); }),
              QStringLiteral("TConvertSessionObjectFactory.GetDestTypeClass TryGetValue False Error "
                             "DestType/ClassType: Table/DestController"));
    EXPECT_EQ(testsupport::MessageOf([&] { Factory.GetDestTypeClass(QStringLiteral("Query"), QStringLiteral("DestOptions")); }),
              QStringLiteral("TConvertSessionObjectFactory.GetDestTypeClass Result Empty Error "
                             "DestType/ClassType: Query/DestOptions"));
}

TEST_F(FactoryTest, ASecondRegistrationReplacesTheFirst)
{
    // Registering the same type and role again neither raises nor keeps the old name. Other tests
    // rely on this to put a fake in place of a class.
    Factory.RegisterDest(QStringLiteral("Table"), QStringLiteral("DestOptions"), QStringLiteral("OtherDestOptions"));
    EXPECT_EQ(Factory.GetDestTypeClass(QStringLiteral("Table"), QStringLiteral("DestOptions")),
              QStringLiteral("OtherDestOptions"));
}

TEST_F(FactoryTest, PartsAreMadeByTheirQualifiedNames)
{
    // One short name yields both halves: U in front for the unit, T in front for the class, joined
    // by a dot.
    EXPECT_EQ(TConvertSessionObjectFactory::GetQualifiedClassName(QStringLiteral("TableSourceOptions")),
              QStringLiteral("UTableSourceOptions.TTableSourceOptions"));
    EXPECT_EQ(testsupport::MessageOf([] { TConvertSessionObjectFactory::MakePart(QStringLiteral("NoSuchPart")); }),
              QStringLiteral("Can not find class type: UNoSuchPart.TNoSuchPart"));
    // A registered part of the wrong kind fails the checked cast.
    Factory.RegisterSource(QStringLiteral("Table"), QStringLiteral("SourceOptions"), QStringLiteral("FakeDestOptions"));
    // The registration accepts the wrong name without complaint; the mismatch shows only when the
    // part is made as a TObject and cast to TSourceOptions.
    EXPECT_EQ(testsupport::MessageOf([&] { Factory.NewSourceOptions(QStringLiteral("Table")); }),
              QStringLiteral("Cast Error: TObject to TSourceOptions, Real type: FakeDestOptions"));
}

TEST_F(FactoryTest, TheDataViewWrapperIsMadeForTheOriginType)
{
    QString madeFor;
    // The maker stores the type it is called with, because the part itself does not reveal it. The
    // request below says Table, but the maker is expected to receive Table_Origin.
    TConvertSessionObjectFactory::RegisterPartMaker(QStringLiteral("ShowDataSourceUIPackage"),
                                                    [&madeFor](const TPartArgs &args) {
                                                        madeFor = args.Type;
                                                        return std::make_unique<TObject>();
                                                    });
    Factory.RegisterSource(QStringLiteral("Table"), QStringLiteral("SourceUIPackage"),
                           QStringLiteral("ShowDataSourceUIPackage"));
    EXPECT_NE(Factory.NewSourceUIPackage(QStringLiteral("Table")), nullptr);
    EXPECT_EQ(madeFor, QStringLiteral("Table_Origin"));
    // The maker holds a reference to the local madeFor and sits in a registry that is not tied to
    // this test. Left there, it would write through a dangling reference the next time such a part
    // is made.
    TConvertSessionObjectFactory::UnregisterPartMaker(QStringLiteral("ShowDataSourceUIPackage"));
}

TEST_F(FactoryTest, AFileWithoutSectionsAndAnUnknownExtensionHasNoSourceType)
{
    const QString file = testsupport::freshDir() + QStringLiteral("/notes.txt");
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write("nothing here\r\n");
    out.close();
    EXPECT_FALSE(Factory.IsSessionFile(file));
    // No source type is found for the file, so the text before the slash is empty. The error comes
    // from the class lookup that LoadSession runs into.
    EXPECT_EQ(testsupport::MessageOf([&] { Factory.LoadSession(file); }),
              QStringLiteral("TConvertSessionObjectFactory.GetSourceTypeClass Result Empty Error "
                             "SourceType/ClassType: /SourceOptions"));
}

TEST_F(FactoryTest, AKindThatIsNoneOfTheThreeIsRefusedByName)
{
    // One source to many destinations parses without error into Table and TableSet; the refusal
    // comes only when a part is requested.
    const auto types = Types(QStringLiteral("TableToTableSet"));
    const QString text = QStringLiteral(" Error ConvertTypeOptions: ConvertType: TableToTableSet, SourceType: Table, "
                                        "DestType: TableSet, SourceStoreType: ");
    EXPECT_EQ(testsupport::MessageOf([&] { Factory.NewSourceSetOptions(*types); }),
              QStringLiteral("TConvertSessionObjectFactory.NewSourceSetOptions") + text);
    EXPECT_EQ(testsupport::MessageOf([&] { Factory.NewExcuteController(*types); }),
              QStringLiteral("TConvertSessionObjectFactory.NewExcuteController") + text);
    EXPECT_EQ(testsupport::MessageOf([&] { Factory.NewItemMapOptions(*types); }),
              QStringLiteral("TConvertSessionObjectFactory.NewItemMapOptions") + text);
    // Unlike the three calls above, this one answers an unsupported kind with null instead of an
    // exception, so a caller has to check the result.
    EXPECT_EQ(Factory.NewItemMapController(*types), nullptr);
}

struct KindPartCase
{
    // Becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores and has to be unique in the table.
    const char *name;
    QString convertType;
    std::function<void(TConvertSessionObjectFactory &, const TConvertTypeOptions &)> make;
    QString raised;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one from FactoryTest.
class KindPartTest : public FactoryTest, public ::testing::WithParamInterface<KindPartCase>
{
};

// Wizard parts come later: the class asked for shows in the registry's error.
TEST_P(KindPartTest, AsksForTheClassOfTheKind)
{
    const auto types = Types(GetParam().convertType);
    // The made part is dropped, as only the error counts. A case that expects a missing class
    // stops passing once a maker for that class is registered.
    EXPECT_EQ(testsupport::MessageOf([&] { GetParam().make(Factory, *types); }), GetParam().raised);
}

// Adjacent literals are joined at compile time, so the argument has to be a string literal:
// "PartUIPackage" gives "UPartUIPackage.TPartUIPackage" at the end of the message.
#define NOTFOUND(c) QStringLiteral("Can not find class type: U" c ".T" c)
using F = TConvertSessionObjectFactory;
using O = TConvertTypeOptions;

// The conversion type decides the class: for the execute package, TableToTable leads to
// ConvertExecuteUIPackage and TableSetToTable to NItemConvertExecuteUIPackage. The field map
// controller for a Table destination is the exception, since there the factory refuses with its
// own message instead of the registry's.
INSTANTIATE_TEST_SUITE_P(
    Parts, KindPartTest,
    ::testing::Values(
        KindPartCase{"ExecuteOneToOne", QStringLiteral("TableToTable"),
                     [](F &f, const O &o) { f.NewExecuteUIPackage(o); }, NOTFOUND("ConvertExecuteUIPackage")},
        KindPartCase{"ExecuteManyToOne", QStringLiteral("TableSetToTable"),
                     [](F &f, const O &o) { f.NewExecuteUIPackage(o); }, NOTFOUND("NItemConvertExecuteUIPackage")},
        KindPartCase{"ItemMapUIPackageManyToMany", QStringLiteral("TableSetToTableSet"),
                     [](F &f, const O &o) { f.NewItemMapUIPackage(o); }, NOTFOUND("ItemMapUIPackage")},
        KindPartCase{"ItemMapControllerOneToOne", QStringLiteral("TableToTable"),
                     [](F &f, const O &o) { f.NewItemMapController(o); }, NOTFOUND("NullItemMapController")},
        KindPartCase{"SourceAreaManyToOne", QStringLiteral("TableSetToTable"),
                     [](F &f, const O &o) { f.NewSourceAreaUIPackage(o); }, NOTFOUND("NItemSourceSetUIPackage")},
        KindPartCase{"DestAreaManyToMany", QStringLiteral("TableSetToTableSet"),
                     [](F &f, const O &o) { f.NewDestAreaUIPackage(o); }, NOTFOUND("NItemDestSetUIPackage")},
        KindPartCase{"DestSetControllerManyToOne", QStringLiteral("TableSetToTable"),
                     [](F &f, const O &o) { f.NewDestSetController(o); }, NOTFOUND("1ItemDestSetController")},
        KindPartCase{"PreviewOfATable", QStringLiteral("QueryToTable"),
                     [](F &f, const O &o) { f.NewPreviewController(o); }, NOTFOUND("GridPreviewController")},
        KindPartCase{"PreviewOfASet", QStringLiteral("TableSetToTableSet"),
                     [](F &f, const O &o) { f.NewPreviewUIPackage(o); }, NOTFOUND("PartUIPackage")},
        KindPartCase{"FieldMapOfATable", QStringLiteral("TableToTable"),
                     [](F &f, const O &o) { f.NewFieldMapUIPackage(o); }, NOTFOUND("FieldMapUIPackage")},
        KindPartCase{"FieldMapControllerOfATable", QStringLiteral("TableToTable"),
                     [](F &f, const O &o) { f.NewFieldMapController(o); },
                     QStringLiteral("TConvertSessionObjectFactory.NewFieldMapController Error ConvertTypeOptions: "
                                    "ConvertType: TableToTable, SourceType: Table, DestType: Table, SourceStoreType: ")},
        KindPartCase{"ConvertUIPackageManyToMany", QStringLiteral("TableSetToTableSet"),
                     [](F &f, const O &o) { f.NewConvertUIPackage(o); }, NOTFOUND("BatchConvertUIPackage")}),
    [](const ::testing::TestParamInfo<KindPartCase> &info) { return std::string(info.param.name); });

TEST_F(FactoryTest, PagesOfTheBase)
{
    EXPECT_EQ(testsupport::MessageOf([&] { Factory.NewDialog(QStringLiteral("TableSet"), QStringLiteral("Summary")); }),
              NOTFOUND("SimpleSummaryDlg"));
    // This pair of item and dialog type is refused by the factory's own message, whereas the
    // summary page above gets as far as the registry.
    EXPECT_EQ(testsupport::MessageOf([&] { Factory.NewDialog(QStringLiteral("Table"), QStringLiteral("Source")); }),
              QStringLiteral("Error ItemType/DlgType: Table/Source"));
}

TEST_F(FactoryTest, ExecutorsOutputersAndSmallRules)
{
    EXPECT_NE(dynamic_cast<TConvertSessionExecutor *>(Factory.NewExecutor(QStringLiteral("a.uld")).get()), nullptr);
    std::unique_ptr<TOutputer> outputer = Factory.NewOutputer(QStringLiteral("a.uld"), QStringLiteral("/tmp/x.log"));
    // An ASSERT, because the next line dereferences the outputer and must not run on null.
    ASSERT_NE(dynamic_cast<TLogConvertOutputer *>(outputer.get()), nullptr);
    EXPECT_EQ(outputer->FileName(), QStringLiteral("/tmp/x.log"));
    EXPECT_TRUE(TConvertSessionObjectFactory::IsFileType(QStringLiteral("Json")));
    EXPECT_FALSE(TConvertSessionObjectFactory::IsFileType(QStringLiteral("Table")));
    EXPECT_EQ(TConvertSessionObjectFactory::GetItemsWord(QStringLiteral("TableSet")), QStringLiteral("tables"));
    EXPECT_EQ(TConvertSessionObjectFactory::GetOriginType(QStringLiteral("Query")), QStringLiteral("Query_Origin"));
    // The free function has to return the very factory the fixture holds, not just an equal one,
    // so the addresses are compared.
    EXPECT_EQ(SessionObjectFactory(), &Factory);
}

} // namespace
