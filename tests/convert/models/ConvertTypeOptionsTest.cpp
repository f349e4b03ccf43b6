// Convert types and their session-file keys: the "To" split, the set rules,
// the section sniffing, the unload destination type and round trips.
#include "ModelTestSupport.h"
#include "convert/UConvertTypeOptions.h"
#include "convert/UConvertTypes.h"
#include "convert/ULobConvertOptions.h"

#include <gtest/gtest.h>

using namespace models;

namespace {

// One convert type with the parts and the class expected from it. The three flags may all be
// false, as for a single source with a set destination.
struct SplitCase
{
    // Becomes part of the test name, so it must be unique within the table and hold only letters,
    // digits and underscores.
    const char *name;
    const char *convertType;
    const char *sourceType;
    const char *destType;
    bool is1To1, isNTo1, isNToN;
};

// Adds nothing to the base class; TEST_P needs a named fixture that carries the parameter type.
class ConvertTypeSplit : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(ConvertTypeSplit, SplitsAtTheFirstToAndClassifies)
{
    const SplitCase &c = GetParam();
    auto options = TConvertTypeOptions::CreateFromConvertType(QString::fromUtf8(c.convertType));
    EXPECT_EQ(options->ConvertType, QString::fromUtf8(c.convertType));
    EXPECT_EQ(options->SourceType, QString::fromUtf8(c.sourceType));
    EXPECT_EQ(options->DestType, QString::fromUtf8(c.destType));
    // The store type cannot be derived from the convert type, so it stays empty in every case.
    EXPECT_TRUE(options->SourceStoreType.isEmpty());
    EXPECT_EQ(options->Is1To1(), c.is1To1);
    EXPECT_EQ(options->IsNTo1(), c.isNTo1);
    EXPECT_EQ(options->IsNToN(), c.isNToN);
}

// The split is at the first "To" with a capital T, wherever it stands. TownToTable has it at
// position 0, so the source type is empty and the destination is "wnToTable". Without a separator
// both types are empty. Neither empty type counts as a set, so these cases are classed as one to
// one.
INSTANTIATE_TEST_SUITE_P(
    Table, ConvertTypeSplit,
    ::testing::Values(SplitCase{"TableToTable", "TableToTable", "Table", "Table", true, false, false},
                      SplitCase{"QueryToTable", "QueryToTable", "Query", "Table", true, false, false},
                      SplitCase{"TableSetToTable", "TableSetToTable", "TableSet", "Table", false, true, false},
                      SplitCase{"TableSetToTableSet", "TableSetToTableSet", "TableSet", "TableSet", false, false, true},
                      SplitCase{"SingleToSetIsNoneOfThem", "TableToTableSet", "Table", "TableSet", false, false, false},
                      SplitCase{"NoToGivesEmptyTypes", "Table", "", "", true, false, false},
                      SplitCase{"LowerCaseToIsNoSeparator", "tabletotable", "", "", true, false, false},
                      SplitCase{"FirstToWins", "TownToTable", "", "wnToTable", true, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ConvertTypes, SetRulesAreCaseSensitive)
{
    EXPECT_TRUE(IsSetType(QStringLiteral("TableSet")));
    // The ending "Set" must be spelled with a capital S.
    EXPECT_FALSE(IsSetType(QStringLiteral("tableset")));
    EXPECT_TRUE(IsSetType(QStringLiteral("MongoCollectionSet")));
    EXPECT_EQ(SetTypeToItemType(QStringLiteral("TableSet")), QStringLiteral("Table"));
    // A type that is no set has no item type, and the result is empty rather than the type itself.
    EXPECT_EQ(SetTypeToItemType(QStringLiteral("Table")), QString());
    EXPECT_EQ(ItemsWordOfSetType(QStringLiteral("TableSet")), QStringLiteral("tables"));
    EXPECT_EQ(ItemsWordOfSetType(QStringLiteral("MongoCollectionSet")), QStringLiteral("collections"));
    // "files" is the word used when the type is not a set; the two sets above get a word of their
    // own.
    EXPECT_EQ(ItemsWordOfSetType(QStringLiteral("Table")), QStringLiteral("files"));
}

TEST(ConvertTypeOptions, CloneFillsMissingTypesFromTheConvertType)
{
    TConvertTypeOptions options;
    options.ConvertType = QStringLiteral("QueryToTable");
    // Only SourceType is left empty. The clone must take it from the part of QueryToTable before
    // "To", which is "Query".
    options.DestType = QStringLiteral("Table");
    auto copy = options.Clone();
    EXPECT_EQ(copy->SourceType, QStringLiteral("Query"));
    EXPECT_EQ(copy->DestType, QStringLiteral("Table"));
    // Comparing with freshly split options checks that the clone differs in none of the fields
    // IsEqual looks at.
    EXPECT_TRUE(copy->IsEqual(TConvertTypeOptions::CreateFromConvertType(QStringLiteral("QueryToTable")).get()));
}

TEST(ConvertTypeOptions, TextNamesAllFourTypes)
{
    auto options = TConvertTypeOptions::CreateFromConvertType(QStringLiteral("TableSetToTable"));
    // An empty type keeps its label, so the text ends with a colon and a space.
    EXPECT_EQ(options->GetText(),
              QStringLiteral("ConvertType: TableSetToTable, SourceType: TableSet, DestType: Table, SourceStoreType: "));
}

// ---------------------------------------------------------------------------
// Section sniffing

struct SniffCase
{
    const char *name;
    // The whole text of the session file, with the line ends the file will have.
    const char *content;
    const char *section;    // "" for none
    const char *convertType;  // expected result, "" for no options
};

class SessionSniffing : public ::testing::TestWithParam<SniffCase>
{
};

// Checks two steps on the same file: first which section is found, then whether options can be
// built from it. The second can fail where the first succeeds, as when SourceType is missing.
TEST_P(SessionSniffing, FindsTheSectionByTheOrderOfTheTests)
{
    const SniffCase &c = GetParam();
    const QString file = WriteFile(QStringLiteral("s.uld"), QByteArray(c.content));
    EXPECT_EQ(TConvertTypeOptions::SniffSection(file), QString::fromUtf8(c.section));
    auto options = TConvertTypeOptions::CreateFromSessionFile(file);
    // Looks at the first character, so an empty expected type means that no options may come back.
    if (*c.convertType) {
        // Stops the test here on null, because the next line dereferences the pointer.
        ASSERT_TRUE(options);
        EXPECT_EQ(options->ConvertType, QString::fromUtf8(c.convertType));
    } else {
        EXPECT_FALSE(options);
    }
}

// Load is tried before Convert, so it wins even when it stands later in the file. The search
// ignores case but returns the name spelled "Load". It looks at plain text, so "[Load]" inside the
// Sql value counts as a hit; no such section exists to read the types from, and no options result.
// Spaces and either kind of quote around a value are dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, SessionSniffing,
    ::testing::Values(
        SniffCase{"LoadInCapitals", "[LOAD]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n", "Load",
                  "TableToTable"},
        SniffCase{"LoadBeatsAnEarlierConvert",
                  "[Convert]\r\nConvertType=X\r\nSourceType=A\r\nDestType=B\r\n"
                  "[Load]\r\nConvertType=QueryToTable\r\nSourceType=Query\r\nDestType=Table\r\n",
                  "Load", "QueryToTable"},
        SniffCase{"UnloadSection", "[Unload]\r\nConvertType=TableToTxt\r\nSourceType=Table\r\nDestType=Txt\r\n", "Unload",
                  "TableToTxt"},
        SniffCase{"MissingSourceTypeGivesNone", "[Load]\r\nConvertType=TableToTable\r\nDestType=Table\r\n", "Load", ""},
        SniffCase{"NoHeaderGivesNone", "ConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n", "", ""},
        SniffCase{"HeaderTextInsideAValueCounts",
                  "[Convert]\r\nSql=select * from [Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n",
                  "Load", ""},
        SniffCase{"QuotedValuesAreUnquoted",
                  "[Load]\r\nConvertType = \"TableSetToTable\" \r\nSourceType='TableSet'\r\nDestType=Table\r\n", "Load",
                  "TableSetToTable"}),
    [](const auto &info) { return std::string(info.param.name); });

// A file that cannot be read must raise, since an empty result already means that no header was
// found. The table above runs as Table/SessionSniffing, so this plain test can use the bare suite
// name with a different fixture class.
TEST(SessionSniffing, UnreadableFileRaises)
{
    EXPECT_THROW(TConvertTypeOptions::SniffSection(NewFile(QStringLiteral("missing.uld"))), std::exception);
}

struct UnloadCase
{
    const char *name;
    const char *content;
    // Expected type after mapping; empty when the file stores neither DestType nor FileType.
    const char *destType;
};

class UnloadDestType : public ::testing::TestWithParam<UnloadCase>
{
};

// Each case writes its own file and asks for the type directly, without building options first.
TEST_P(UnloadDestType, ReadsDestTypeOrFileType)
{
    const UnloadCase &c = GetParam();
    const QString file = WriteFile(QStringLiteral("u.ulu"), QByteArray(c.content));
    EXPECT_EQ(TConvertTypeOptions::GetUnloadDestType(file), QString::fromUtf8(c.destType));
}

// DestType is used unless it is empty or SelectFile, in which case FileType is read instead. Csv
// in any of the three spellings becomes Txt on either route, so SelectFile with FileType=Csv gives
// Txt, while Xls and Xlsx are kept as stored.
INSTANTIATE_TEST_SUITE_P(Table, UnloadDestType,
                         ::testing::Values(UnloadCase{"LowerCsv", "[Unload]\r\nDestType=csv\r\n", "Txt"},
                                           UnloadCase{"UpperCsv", "[Unload]\r\nDestType=CSV\r\n", "Txt"},
                                           UnloadCase{"OtherKept", "[Unload]\r\nDestType=Xls\r\n", "Xls"},
                                           UnloadCase{"SelectFileReadsFileType",
                                                      "[Unload]\r\nDestType=SelectFile\r\nFileType=Csv\r\n", "Txt"},
                                           UnloadCase{"EmptyReadsFileType", "[Unload]\r\nFileType=Xlsx\r\n", "Xlsx"},
                                           UnloadCase{"NothingStored", "[Unload]\r\nOther=1\r\n", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Round trips

TEST(ConvertTypeOptions, RoundTripKeepsOtherSectionsKeysAndComments)
{
    // The section to be saved sits between two others and already holds a foreign key and an old
    // ConvertType, so careless rewriting would show up in one of the checks below.
    const QString file = WriteFile(QStringLiteral("s.uld"),
                                   "; a comment\r\n[SourceDB]\r\nServer=a.mdb\r\n\r\n[Load]\r\nCustom=kept\r\n"
                                   "ConvertType=Old\r\n[TargetDB]\r\nServer=b.mdb\r\n");
    auto options = TConvertTypeOptions::CreateFromConvertType(QStringLiteral("TableSetToTable"));
    // Saves into the existing file, which must change only the keys these options own.
    options->SaveToFile(file, QStringLiteral("Load"));

    TConvertTypeOptions loaded;
    loaded.LoadFromFile(file, QStringLiteral("Load"));
    // Equality shows that the values were stored; the text checks after it show that the rest was
    // left alone.
    EXPECT_TRUE(loaded.IsEqual(options.get()));
    const QByteArray text = ReadFile(file);
    EXPECT_TRUE(text.startsWith("; a comment\r\n[SourceDB]\r\nServer=a.mdb\r\n"));
    EXPECT_TRUE(text.contains("Custom=kept"));
    EXPECT_TRUE(text.contains("ConvertType=TableSetToTable"));
    EXPECT_FALSE(text.contains("ConvertType=Old"));
    EXPECT_TRUE(text.contains("[TargetDB]\r\nServer=b.mdb"));
    // Counts over the whole file, so a second key added next to the old one would be noticed, as
    // would one written to another section.
    EXPECT_EQ(text.count("ConvertType="), 1);
}

TEST(ConvertTypeOptions, LoadingAFileWithoutTheKeysEmptiesAllFour)
{
    const QString file = WriteFile(QStringLiteral("s.uld"), "[Load]\r\nOther=1\r\n");
    auto options = TConvertTypeOptions::CreateFromConvertType(QStringLiteral("TableToTable"));
    // Splitting leaves this field empty. Without a value here, its check below would pass even if
    // loading never touched it.
    options->SourceStoreType = QStringLiteral("x");
    // The section exists but has none of the keys. Loading must overwrite the old values with
    // empty ones instead of keeping them.
    options->LoadFromFile(file, QStringLiteral("Load"));
    EXPECT_TRUE(options->ConvertType.isEmpty());
    EXPECT_TRUE(options->SourceType.isEmpty());
    EXPECT_TRUE(options->DestType.isEmpty());
    EXPECT_TRUE(options->SourceStoreType.isEmpty());
}

// A pointer to another options class is an error and not merely unequal, so callers have to
// compare objects of the same class.
TEST(ConvertTypeOptions, ComparingWithAnotherClassIsACastError)
{
    TConvertTypeOptions options;
    TLobConvertOptions other;
    try {
        options.IsEqual(&other);
        // FAIL records the failure and returns from the test; it is reached only if the comparison
        // raised nothing.
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Invalid class typecast"));
    }
}

TEST(LobConvertOptions, WritesBlobBeforeClobAsZeroOrOne)
{
    const QString file = NewFile(QStringLiteral("lob.uld"));
    TLobConvertOptions options;
    options.SaveToFile(file, QStringLiteral("Load"));
    // Comparing all bytes fixes the key order, the line ends and the fact that flags still at
    // false are written too.
    EXPECT_EQ(ReadFile(file), QByteArray("[Load]\r\nExportBlob=0\r\nExportClob=0\r\n"));

    // Only one flag is turned on, so a load that mixed up the two keys would fail the checks
    // below.
    options.ExportClob = true;
    options.SaveToFile(file, QStringLiteral("Load"));
    TLobConvertOptions loaded;
    loaded.LoadFromFile(file, QStringLiteral("Load"));
    EXPECT_TRUE(loaded.ExportClob);
    EXPECT_FALSE(loaded.ExportBlob);
    EXPECT_TRUE(loaded.IsEqual(&options));

    TLobConvertOptions assigned;
    // Assign must carry over both flags, the true one and the false one.
    assigned.Assign(options);
    EXPECT_TRUE(assigned.IsEqual(&options));
}

struct BoolTextCase
{
    const char *name;
    const char *stored;
    // Expected flag after loading; not looked at when refused is set.
    bool value;
    // A text that is no number is refused, naming the key and the value.
    bool refused = false;
};

class LobFlagText : public ::testing::TestWithParam<BoolTextCase>
{
};

// A refused text ends in an exception and the others in a flag value, so the two kinds of case
// take separate paths through the test.
TEST_P(LobFlagText, ReadsAnyNonZeroIntegerAsTrue)
{
    const BoolTextCase &c = GetParam();
    // The stored text goes in unchanged, so an empty one leaves the key present with nothing after
    // the equals sign.
    const QString file = WriteFile(QStringLiteral("s.uld"), QByteArray("[Load]\r\nExportClob=") + c.stored + "\r\n");
    TLobConvertOptions options;
    if (c.refused) {
        try {
            options.LoadFromFile(file, QStringLiteral("Load"));
            FAIL() << "no error for " << c.stored;
        } catch (const Exception &e) {
            // Only this part of the message is compared; what stands before or after it is left
            // open.
            EXPECT_TRUE(e.Message.contains(QStringLiteral("holds \"%1\" in [Load] ExportClob, which is no flag")
                                               .arg(QString::fromUtf8(c.stored))))
                << e.Message.toStdString();
        }
        // Loading was refused, so there is no flag value to compare.
        return;
    }
    options.LoadFromFile(file, QStringLiteral("Load"));
    EXPECT_EQ(options.ExportClob, c.value);
}

// Both 0x1F and $1F are read as hexadecimal 31, which is not zero and so counts as true, as does
// -1. The word "true" is not a number and is refused just like "abc". An empty value is not
// refused and reads as false.
INSTANTIATE_TEST_SUITE_P(Table, LobFlagText,
                         ::testing::Values(BoolTextCase{"One", "1", true}, BoolTextCase{"Zero", "0", false},
                                           BoolTextCase{"MinusOne", "-1", true}, BoolTextCase{"Hex", "0x1F", true},
                                           BoolTextCase{"Dollar", "$1F", true}, BoolTextCase{"WordTrue", "true", false, true},
                                           BoolTextCase{"Garbage", "abc", false, true}, BoolTextCase{"Empty", "", false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
