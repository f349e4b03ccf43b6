// Names the Access table creator is given: a column name longer than Access
// keeps is shortened and the log says so with both names; a table name that
// Access refuses is reported with the rule it breaks, as it is given.
#include "database/access/UAccessTableCreator.h"
#include "database/UDBImportSettings.h"
#include "foundation/ULog.h"
#include "database/UTableInfo.h"

#include <gtest/gtest.h>

namespace {

// Collects what the creator logs on "cmdline", where an unattended run's
// log file listens.
class CmdLineLines
{
public:
    // The logger is looked up by name and shared, so from here on it collects everything logged on
    // "cmdline", not just one creator's lines.
    CmdLineLines() { TLog::GetLogger(QStringLiteral("cmdline"))->AddAppender(&FLines); }
    // The logger was given only the address of FLines, so it must let go of it before the member
    // is destroyed.
    ~CmdLineLines() { TLog::GetLogger(QStringLiteral("cmdline"))->RemoveAppender(&FLines); }
    QString Text() const { return FLines.GetText(); }

private:
    TMemoryLogAppender FLines;
};

} // namespace

TEST(AccessCreatorNames, AShortenedColumnIsLoggedWithBothNames)
{
    TDBImportSettings::Clear();
    // 64 + 5 = 69 characters; cutting to 64 removes exactly "_tail" and leaves the run of c.
    const QString longName = QString(64, QLatin1Char('c')) + QStringLiteral("_tail");
    TTableInfo info;
    info.TableName = QStringLiteral("Wide");
    info.Columns.Add(longName);
    info.Columns.Add(QStringLiteral("short"));
    TAccessTableCreator creator;
    // Must exist before BuildSql runs, or lines logged during the build would be missed.
    CmdLineLines lines;
    creator.SetTableInfo(&info);
    creator.BuildSql();
    // The closing bracket right after the 64th character proves that nothing of the tail is left.
    EXPECT_TRUE(creator.CreateSql().contains(QLatin1Char('[') + QString(64, QLatin1Char('c')) + QLatin1Char(']')));
    EXPECT_TRUE(lines.Text().contains(QStringLiteral("The column \"") + longName +
                                      QStringLiteral("\" of the table \"Wide\" is created as \"") +
                                      QString(64, QLatin1Char('c')) +
                                      QStringLiteral("\": a column name holds at most 64 characters.")))
        << lines.Text().toStdString();
    EXPECT_FALSE(lines.Text().contains(QStringLiteral("\"short\""))) << "a kept name is not logged";
}

struct TRefusedName
{
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char *Name;
    QString Table;
    const char *Rule;  // empty: taken
};

class AccessCreatorTableName : public ::testing::TestWithParam<TRefusedName>
{
};

TEST_P(AccessCreatorTableName, IsRefusedWithTheRuleOrTaken)
{
    TAccessTableCreator creator;
    // An empty answer means the name is taken; otherwise it holds the whole message.
    const QString refused = creator.RefusedTableName(GetParam().Table);
    const QString rule = QString::fromUtf8(GetParam().Rule);
    if (rule.isEmpty()) {
        EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
        // The checks below expect a refusal and would fail for a name that is taken.
        return;
    }
    // The message quotes the name unchanged, so even a leading or trailing blank shows between the
    // quotes.
    EXPECT_TRUE(refused.startsWith(QLatin1Char('\'') + GetParam().Table + QStringLiteral("' is not a valid name.")))
        << refused.toStdString();
    EXPECT_TRUE(refused.contains(rule)) << refused.toStdString();
}

// Lengths 64 and 65 sit on either side of the limit. Percent, slash, quotes and blanks inside the
// name are taken, while a point, a closing bracket, a tab or a blank at either end is not. The tab
// is reported by its decimal code 9, since it could not be seen in the message.
const TRefusedName RefusedNames[] = {
    {"LikeAndEscapeCharacters", QStringLiteral("pct%_\\"), ""},
    {"SlashQuoteDollarHash", QStringLiteral("a/b 'c' $d #e"), ""},
    {"SixtyFour", QString(64, QLatin1Char('x')), ""},
    {"SixtyFive", QString(65, QLatin1Char('x')), "a name holds at most 64 characters, this one 65"},
    {"Empty", QString(), "a name cannot be empty"},
    {"LeadingBlank", QStringLiteral(" a"), "a name cannot begin or end with a blank"},
    {"TrailingBlank", QStringLiteral("a "), "a name cannot begin or end with a blank"},
    {"Tab", QStringLiteral("a\tb"), "a name cannot hold control characters (code 9)"},
    {"Point", QStringLiteral("a.b"), "this one holds \".\""},
    {"Bracket", QStringLiteral("a]b"), "this one holds \"]\""},
};

INSTANTIATE_TEST_SUITE_P(Names, AccessCreatorTableName, ::testing::ValuesIn(RefusedNames),
                         [](const auto &info) { return std::string(info.param.Name); });
