// The field-type enumeration keeps its names and ordinals (a type is stored
// as its ordinal in places), and the field-type classes are exact lists.
#include "platform/dac/DB.h"

#include <gtest/gtest.h>
#include <set>

// Pins the field-type enumeration against literal tables. The first test checks listed ordinals
// and then sends each type through its name and back. The parameterised suite pairs a class
// predicate with the set it must accept and runs it over the whole enumeration, so adding or
// moving a type shows up here.
TEST(DacFieldType, NamesAndOrdinalsStayFixed)
{
    const std::pair<TFieldType, int> ordinals[] = {
        {ftUnknown, 0}, {ftString, 1}, {ftSmallint, 2}, {ftInteger, 3}, {ftWord, 4}, {ftBoolean, 5}, {ftFloat, 6},
        {ftCurrency, 7}, {ftBCD, 8}, {ftDate, 9}, {ftTime, 10}, {ftDateTime, 11}, {ftBytes, 12}, {ftVarBytes, 13},
        {ftAutoInc, 14}, {ftBlob, 15}, {ftMemo, 16}, {ftGraphic, 17}, {ftFmtMemo, 18}, {ftFixedChar, 23},
        {ftWideString, 24}, {ftLargeint, 25}, {ftOraBlob, 30}, {ftOraClob, 31}, {ftGuid, 35}, {ftTimeStamp, 36},
        {ftFMTBcd, 37}, {ftWideMemo, 39}, {ftLongWord, 42}, {ftShortint, 43}, {ftByte, 44}, {ftExtended, 45},
        {ftTimeStampOffset, 49}, {ftSingle, 51}};
    for (const auto &[type, ordinal] : ordinals)
        EXPECT_EQ(int(type), ordinal) << FieldTypeName(type).toStdString();
    // Runs over each ordinal below FieldTypeCount and not over the table, so a value the table
    // does not list still needs a name that reads back.
    for (int i = 0; i < FieldTypeCount; ++i) {
        const QString name = FieldTypeName(TFieldType(i));
        ASSERT_TRUE(name.startsWith(QStringLiteral("ft"))) << i;
        TFieldType back = ftUnknown;
        ASSERT_TRUE(TryFieldTypeFromName(name, back));
        EXPECT_EQ(int(back), i);
        // Lookup ignores case: FTSTRING must give ftString.
        EXPECT_EQ(FieldTypeFromName(name.toUpper()), TFieldType(i));
    }
    EXPECT_EQ(FieldTypeName(ftWideString), QStringLiteral("ftWideString"));
    EXPECT_EQ(FieldTypeName(TFieldType(99)), QString());
    // An unknown name gives ftUnknown, so this function alone cannot tell a failed lookup from
    // ordinal 0; TryFieldTypeFromName reports that separately.
    EXPECT_EQ(FieldTypeFromName(QStringLiteral("ftNothing")), ftUnknown);
}

struct TClassCase
{
    const char *Name;
    bool (*Test)(TFieldType);
    std::set<TFieldType> Members;
};

class DacFieldTypeClass : public ::testing::TestWithParam<TClassCase>
{
};

TEST_P(DacFieldTypeClass, HoldsExactlyItsMembers)
{
    for (int i = 0; i < FieldTypeCount; ++i) {
        const TFieldType t = TFieldType(i);
        // Compares both ways, so a predicate that accepts too much fails like one that misses a
        // member. For example, ftVarBytes counts as a blob and ftBytes must not.
        EXPECT_EQ(GetParam().Test(t), GetParam().Members.count(t) == 1) << FieldTypeName(t).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Classes, DacFieldTypeClass,
    ::testing::Values(
        TClassCase{"Blob", IsBlobFieldType, {ftVarBytes, ftBlob, ftGraphic, ftOraBlob}},
        TClassCase{"Memo", IsMemoFieldType, {ftMemo, ftFmtMemo, ftOraClob, ftWideMemo}},
        TClassCase{"Lob", IsLobFieldType, {ftVarBytes, ftBlob, ftGraphic, ftOraBlob, ftMemo, ftFmtMemo, ftOraClob, ftWideMemo}},
        TClassCase{"DateTime", IsDateTimeFieldType, {ftDate, ftTime, ftDateTime, ftTimeStamp, ftTimeStampOffset}},
        TClassCase{"Numeric", IsNumericFieldType,
                   {ftSmallint, ftInteger, ftWord, ftFloat, ftCurrency, ftBCD, ftAutoInc, ftLargeint, ftShortint}}),
    [](const auto &info) { return std::string(info.param.Name); });
