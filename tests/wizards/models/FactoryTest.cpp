// The session object factory makes every session model by the names the
// product registers, and each convert type gets its set and item-map kinds.
#include "tests/support/wizards/ModelsFixture.h"

#include "convert/UDestOptions.h"
#include "convert/UDestSetOptions.h"
#include "convert/UItemMapOptions.h"
#include "wizards/models/UNItemSourceSetOptions.h"
#include "convert/USourceOptions.h"
#include "convert/USourceSetOptions.h"

using namespace modelstest;

namespace {

// Checks which classes the session object factory makes for a type name, and which sets and item
// map a session receives for its convert type. Some tests ask the factory for single parts and
// compare their ClassName; a parameterised one builds a whole session per case and compares its
// parts. They rest on the two database sides published by the base fixture, and the last test
// takes the source side away to see the refusal.
class FactoryParts : public ModelsTest
{
};

TEST_F(FactoryParts, MakesTheRegisteredPartsOfEachType)
{
    // A name with the _Origin ending must lead to the same class as the plain name, for tables and
    // for queries.
    EXPECT_EQ(Factory->NewSourceOptions("Table_Origin")->ClassName(), "TTableSourceOptions");
    EXPECT_EQ(Factory->NewSourceOptions("Table")->ClassName(), "TTableSourceOptions");
    EXPECT_EQ(Factory->NewSourceOptions("Query_Origin")->ClassName(), "TQuerySourceOptions");
    EXPECT_EQ(Factory->NewSourceOptions("Query")->ClassName(), "TQuerySourceOptions");
    EXPECT_EQ(Factory->NewSourceSetChoiceOptions("Table")->ClassName(), "TSchemaChoiceOptions");
    EXPECT_EQ(Factory->NewDestOptions("Table")->ClassName(), "TTableDestOptions");
    EXPECT_EQ(Factory->NewDestSetContainOptions("Table")->ClassName(), "TSchemaContainOptions");
    EXPECT_EQ(Factory->NewItemMapSourceColumnOptions("TableSet")->ClassName(), "TTableItemMapSourceColumnOptions");
    EXPECT_EQ(Factory->NewItemMapDestColumnOptions("TableSet")->ClassName(), "TTableItemMapDestColumnOptions");
    // Made ready to use: the reader and the structure exist.
    EXPECT_NE(Factory->NewSourceOptions("Table")->Reader(), nullptr);
    EXPECT_NE(Factory->NewSourceOptions("Query")->TableStruct(), nullptr);
}

struct KindCase
{
    // Becomes the ending of the test's name, so it must be unique among the cases and hold just
    // letters and digits.
    const char *Name;
    QString ConvertType;
    QString SourceSet;
    QString DestSet;
    QString ItemMap;
    // The value expected in SetType of the item's source options, by which the item can tell what
    // kind of session it belongs to.
    QString ItemSetType;
};

class FactoryKind : public ModelsTest, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(FactoryKind, GivesTheSessionItsSetsAndItemMap)
{
    auto session = NewSession(GetParam().ConvertType);
    EXPECT_EQ(session->SourceSetOptions()->ClassName(), GetParam().SourceSet);
    EXPECT_EQ(session->DestSetOptions()->ClassName(), GetParam().DestSet);
    EXPECT_EQ(session->ItemMapOptions()->ClassName(), GetParam().ItemMap);
    EXPECT_EQ(session->SourceSetOptions()->ItemSourceOptions()->SetType, GetParam().ItemSetType);
    // The destination item is checked for existence alone, as KindCase holds no class name for it.
    EXPECT_NE(session->DestSetOptions()->ItemDestOptions(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FactoryKind,
    ::testing::Values(KindCase{"TableToTable", "TableToTable", "T1ItemSourceSetOptions", "T1ItemDestSetOptions",
                               "T1To1ItemMapOptions", "SetType1To1"},
                      KindCase{"QueryToTable", "QueryToTable", "T1ItemSourceSetOptions", "T1ItemDestSetOptions",
                               "T1To1ItemMapOptions", "SetType1To1"},
                      KindCase{"TableSetToTable", "TableSetToTable", "TNItemSourceSetOptions",
                               "T1ItemDestSetOptions", "TNTo1ItemMapOptions", "SetTypeNTo1"},
                      KindCase{"TableSetToTableSet", "TableSetToTableSet", "TNItemSourceSetOptions",
                               "TNItemDestSetOptions", "TNToNItemMapOptions", "SetTypeNToN"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(FactoryParts, AOneItemSourceSetReportsOneItemWithTheItemsText)
{
    Source->Exec("create table Orders (id integer)");
    auto session = NewSession("TableToTable");
    session->SourceSetOptions()->ItemSourceOptions()->SetItemName("Orders");
    // The count is 1 because the set stands for its single item; the text is likewise that of the
    // item, with nothing added.
    EXPECT_EQ(session->SourceSetOptions()->GetItemCount(), 1);
    EXPECT_EQ(session->SourceSetOptions()->GetSourceText(),
              session->SourceSetOptions()->ItemSourceOptions()->GetSourceText());
    EXPECT_TRUE(session->SourceSetOptions()->GetSourceText().endsWith(", Table: Orders"));
}

TEST_F(FactoryParts, ModelsNeedThePublishedSides)
{
    // The side is withdrawn after SetUp has built and initialised the factory, so the error has to
    // come from making the part.
    SetSourceDBSide(nullptr);
    try {
        Factory->NewSourceOptions("Table");
        // FAIL returns from the test body, so a call that does not throw is reported here and the
        // catch block is not entered.
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, "The source database side is not set up.");
    }
}

} // namespace
