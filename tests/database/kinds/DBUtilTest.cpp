// The kind vocabulary, class names and shared routines of the database
// layer, as tables of cases; the parameter names and connection names are
// tried on real files of the data-access layer.
#include "platform/dac/AccessEngine.h"
#include "tests/support/AccessFixtures.h"
#include "platform/dac/AccessUniProvider.h"
#include "tests/support/TestSupport.h"
#include "database/UAccessDBClassInit.h"
#include "database/UColumnConverter.h"
#include "database/UDBDictionary.h"
#include "database/UDBHelper.h"
#include "convert/UDBKindRegistry.h"
#include "database/UDBLogon.h"
#include "database/UDBLogonOption.h"
#include "database/UDBReader.h"
#include "database/UDBUtil.h"
#include "database/UDBWriter.h"
#include "formats/UDateFormatParser.h"
#include "foundation/URttiUtil.h"
#include "database/UTableCreator.h"
#include "platform/dac/Uni.h"
#include "platform/dac/UniProvider.h"

#include <gtest/gtest.h>

struct TMapCase
{
    // Becomes the test's name, so it has to be unique and may hold only letters, digits or
    // underscores.
    const char *Name;
    // A plain function from text to text, so that four different mappings can share one table and
    // one test body.
    QString (*Fn)(const QString &);
    const char *In;
    const char *Out;
};

class DBKindWords : public ::testing::TestWithParam<TMapCase>
{
};

// NormalizeDBType looks for known words inside the text in any letter case, and Postgres wins over
// SQL Server when both occur. A text it does not know, such as "mssql" or an empty one, comes back
// unchanged. The display names and short codes match exactly instead: "mdb" stays "mdb", while
// "Mdb" becomes Access.
TEST_P(DBKindWords, MapAsTheVocabularySays)
{
    EXPECT_EQ(GetParam().Fn(QString::fromUtf8(GetParam().In)), QString::fromUtf8(GetParam().Out));
}

// Parameter names are p_, then the column name, then _0. Blanks, tabs and punctuation become
// underscores, line breaks vanish, a slash ends the name, and letters beyond ASCII stay. The
// middle part is cut to 26 characters: the 40 of ParamLong shrink to the alphabet, and
// ParamPunctuation stops behind the m, whose own underscore plus _0 gives "m__0".
INSTANTIATE_TEST_SUITE_P(
    Words, DBKindWords,
    ::testing::Values(TMapCase{"NormSqlServerAnyCase", NormalizeDBType, "Microsoft sql SERVER 2019", "MsSql"},
                      TMapCase{"NormMySql", NormalizeDBType, "MySQL", "Mysql"},
                      TMapCase{"NormPostgres", NormalizeDBType, "PostgreSQL", "Postgres"},
                      TMapCase{"NormPostgresBeforeSql", NormalizeDBType, "postgres sql server", "Postgres"},
                      TMapCase{"NormSqlite", NormalizeDBType, "SQLite3", "Sqlite"},
                      TMapCase{"NormDbf", NormalizeDBType, "dbf", "DBF"},
                      TMapCase{"NormAccess", NormalizeDBType, "Access", "Access"},
                      TMapCase{"NormMsSqlUnchanged", NormalizeDBType, "mssql", "mssql"},
                      TMapCase{"NormOracle", NormalizeDBType, "Oracle", "Oracle"},
                      TMapCase{"NormEmpty", NormalizeDBType, "", ""},
                      TMapCase{"DisplayMsSql", GetDBTypeDisplayName, "MsSql", "SQL Server"},
                      TMapCase{"DisplayExactOnly", GetDBTypeDisplayName, "mssql", "mssql"},
                      TMapCase{"DisplayMysql", GetDBTypeDisplayName, "Mysql", "MySQL"},
                      TMapCase{"DisplayPostgres", GetDBTypeDisplayName, "Postgres", "PostgreSQL"},
                      TMapCase{"DisplaySqlite", GetDBTypeDisplayName, "Sqlite", "SQLite"},
                      TMapCase{"DisplayAccess", GetDBTypeDisplayName, "Access", "Access"},
                      TMapCase{"CodeMy", ShortCodeToDBType, "My", "Mysql"},
                      TMapCase{"CodeOra", ShortCodeToDBType, "Ora", "Oracle"},
                      TMapCase{"CodePG", ShortCodeToDBType, "PG", "Postgres"},
                      TMapCase{"CodeSql", ShortCodeToDBType, "Sql", "MsSql"},
                      TMapCase{"CodeMdb", ShortCodeToDBType, "Mdb", "Access"},
                      TMapCase{"CodeExactOnly", ShortCodeToDBType, "mdb", "mdb"},
                      TMapCase{"ParamUnitPrice", MakeParamName, "Unit Price", "p_Unit_Price_0"},
                      TMapCase{"ParamPunctuation", MakeParamName, "a.b-c:d\"e?f|g`h~i!j@k#l$m%n^o&p*q(r)s[t]u<v>w",
                               "p_a_b_c_d_e_f_g_h_i_j_k_l_m__0"},
                      TMapCase{"ParamQuote", MakeParamName, "it's", "p_it_s_0"},
                      TMapCase{"ParamLineBreaksDropped", MakeParamName, "x\r\ny", "p_xy_0"},
                      TMapCase{"ParamCutAtSlash", MakeParamName, "a/b c", "p_a_0"},
                      TMapCase{"ParamSeparatorsThatWouldSplitIt", MakeParamName, "a,b;c=d+e{f}\tg", "p_a_b_c_d_e_f__g_0"},
                      TMapCase{"ParamLettersBeyondAscii", MakeParamName, "Straße", "p_Straße_0"},
                      TMapCase{"ParamLong", MakeParamName, "abcdefghijklmnopqrstuvwxyz0123456789ABCD",
                               "p_abcdefghijklmnopqrstuvwxyz_0"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(DBKinds, ClassNameOfAKindAndRole)
{
    // The name is U, kind and role, a dot, then T, kind and role. The unit part and the class part
    // must agree for the registry to find the class.
    EXPECT_EQ(GetDBClassName(QStringLiteral("Access"), QStringLiteral("TableCreator")),
              QStringLiteral("UAccessTableCreator.TAccessTableCreator"));
    EXPECT_EQ(GetDBClassName(QStringLiteral("Access"), QStringLiteral("DBHelper")), QStringLiteral("UAccessDBHelper.TAccessDBHelper"));
    // The kind is normalized before the name is built, so the spelling "SQL Server" ends up as
    // MsSql.
    const QString msSql = GetDBClassName(QStringLiteral("SQL Server"), QStringLiteral("DBHelper"));
    EXPECT_EQ(msSql, QStringLiteral("UMsSqlDBHelper.TMsSqlDBHelper"));
    try {
        // Building a name does not check that such a class exists; a kind without one shows up
        // only here, when the object is made.
        TRttiUtil::CreateObject(msSql);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Can not find class type: ") + msSql);
    }
}

struct TNullTextCase
{
    const char *Text;
    // The two answers are independent: "(null)" sets only this one, "NULL" only the other, and
    // "null" both.
    bool Null;
    bool NA;
};

class DBValueTexts : public ::testing::TestWithParam<TNullTextCase>
{
};

TEST_P(DBValueTexts, NullWordsAndNotAvailableTexts)
{
    const QString t = QString::fromUtf8(GetParam().Text);
    EXPECT_EQ(IsNullWordInAnyColumn(t), GetParam().Null);
    EXPECT_EQ(IsNoValueInNumberColumn(t), GetParam().NA);
}

// The null words are exact and in lower case, whereas the texts for number columns are found in
// several letter cases. Nothing is trimmed, so " N/A" with a leading blank does not count. One or
// two dashes stand for no value, three do not.
INSTANTIATE_TEST_SUITE_P(Texts, DBValueTexts,
                         ::testing::Values(TNullTextCase{"null", true, true}, TNullTextCase{"(null)", true, false},
                                           TNullTextCase{"NULL", false, true}, TNullTextCase{"Null", false, true},
                                           TNullTextCase{"na", false, true}, TNullTextCase{"NaN", false, true},
                                           TNullTextCase{"nul", false, false}, TNullTextCase{"nulls", false, false},
                                           TNullTextCase{"", false, true}, TNullTextCase{"-", false, true},
                                           TNullTextCase{"--", false, true}, TNullTextCase{"---", false, false},
                                           TNullTextCase{"n/a", false, true}, TNullTextCase{"N/A", false, true},
                                           TNullTextCase{" N/A", false, false}, TNullTextCase{"0", false, false}));

TEST(DBKinds, SizedVarcharIsFoundWithCase)
{
    // What matters is a lower-case varchar, with or without a 2, directly followed by an opening
    // parenthesis. Text around it plays no part, so even ")varchar(" counts, while a bare
    // "varchar" has no size and does not.
    EXPECT_TRUE(ContainsSizedVarchar(QStringLiteral("nvarchar(50)")));
    EXPECT_TRUE(ContainsSizedVarchar(QStringLiteral("varchar2(10)")));
    EXPECT_TRUE(ContainsSizedVarchar(QStringLiteral(")varchar(")));
    EXPECT_FALSE(ContainsSizedVarchar(QStringLiteral("VARCHAR(50)")));
    EXPECT_FALSE(ContainsSizedVarchar(QStringLiteral("varchar")));
}

namespace {

// Gives an open connection to a new Access file, owned by the caller. The path is handed out only
// if the caller passes somewhere to put it.
std::unique_ptr<TUniConnection> newDb(QString *file = nullptr)
{
    const QString f = testsupport::NewAccessFile(QStringLiteral("kinds"), QStringLiteral("k.mdb"));
    auto c = testsupport::ConnectAccess(f);
    if (file)
        *file = f;
    return c;
}

}  // namespace

TEST(DBKinds, ParameterNamesWorkInStatementsOfTheLayer)
{
    auto c = newDb();
    // Besides the plain blank, these names hold characters that could end a parameter name early
    // in a statement, and a letter outside ASCII.
    const QStringList columns = {QStringLiteral("Unit Price"), QStringLiteral("a,b"), QStringLiteral("x=y"), QStringLiteral("Straße"),
                                 QStringLiteral("C++")};
    QStringList quoted, params;
    for (const QString &col : columns) {
        // The brackets let the column names keep their commas, blanks and signs in the statement.
        // The parameters can not be quoted like this, which is why they go through MakeParamName.
        quoted << QLatin1Char('[') + col + QLatin1Char(']');
        params << QLatin1Char(':') + MakeParamName(col);
    }
    // Joining with " Long, " puts the type behind each column but the last, so it is added once
    // more at the end: "[Unit Price] Long, [a,b] Long" and so on.
    c->ExecSQL(QStringLiteral("create table [T] (%1)").arg(quoted.join(QStringLiteral(" Long, ")) + QStringLiteral(" Long")));
    TUniQuery q(c.get());
    // Both lists go into one arg call, which replaces %1 and %2 in a single pass, so text from the
    // first list is not taken for a placeholder.
    q.SetSQL(QStringLiteral("insert into [T] (%1) values (%2)").arg(quoted.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    // The statement must yield one parameter for each column. It is an ASSERT because the loop
    // below uses the parameters it finds by name without checking them.
    ASSERT_EQ(q.ParamCount(), columns.size());
    for (int i = 0; i < columns.size(); ++i)
        q.ParamByName(MakeParamName(columns[i]))->SetAsInteger(i + 1);
    q.Execute();
    EXPECT_EQ(q.RowsAffected(), 1);
}

TEST(DBKinds, DateFieldTextsAndOtherFields)
{
    auto c = newDb();
    c->ExecSQL(QStringLiteral("create table [T] ([d] DateTime, [s] Text(10), [b] YesNo)"));
    c->ExecSQL(QStringLiteral("insert into [T] values (#2020-01-02 10:11:12#, 'x ', True)"));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("select * from [T]"));
    q.Open();
    // The date is written year first with a 24-hour time. The text field keeps its trailing blank,
    // and a Boolean gives the word True.
    EXPECT_EQ(GetFieldValueText(*q.Fields(0)), QStringLiteral("2020-01-02 10:11:12"));
    EXPECT_EQ(GetFieldValueText(*q.Fields(1)), QStringLiteral("x "));
    EXPECT_EQ(GetFieldValueText(*q.Fields(2)), QStringLiteral("True"));
}

struct TNameCase
{
    const char *Name;
    const char *User;
    const char *Server;
    // 0 means that no port is given, and it is then left out of the name.
    int Port;
    const char *Database;
    const char *Expected;
};

class DBConnectionName : public ::testing::TestWithParam<TNameCase>
{
};

TEST_P(DBConnectionName, IsBuiltFromTheLogonValues)
{
    // The connection is never opened; the name has to come from the properties alone, so server
    // and file need not exist.
    TUniConnection c;
    c.SetUsername(QString::fromUtf8(GetParam().User));
    c.SetServer(QString::fromUtf8(GetParam().Server));
    c.SetPort(GetParam().Port);
    c.SetDatabase(QString::fromUtf8(GetParam().Database));
    EXPECT_EQ(GetConnectionName(c), QString::fromUtf8(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Logons, DBConnectionName,
    ::testing::Values(TNameCase{"FileAlone", "", "", 0, "/data/a.mdb", "/data/a.mdb"},
                      TNameCase{"UserAndFile", "admin", "", 0, "/data/a.mdb", "admin@/data/a.mdb"},
                      TNameCase{"ServerPortZero", "", "srv", 0, "", "srv"},
                      TNameCase{"ServerAndPort", "", "srv", 5432, "", "srv:5432"},
                      TNameCase{"Everything", "u", "127.0.0.1", 4217, "/x.mdb", "u@127.0.0.1:4217:/x.mdb"},
                      TNameCase{"Nothing", "", "", 0, "", ""},
                      TNameCase{"OnlyOneColonGoes", "", "", 0, "c::", "c:"}),
    [](const auto &info) { return std::string(info.param.Name); });

namespace {

// The object a role's class makes is of the role's base class: the lookups
// hand it over as that.
bool MadeAsTheRole(const QString &role, const QString &className)
{
    // The object is made through the registry as a plain TObject, and the cast for the role gives
    // null if its class does not derive from the role's base. The object is freed on return.
    std::unique_ptr<TObject> object = TRttiUtil::CreateObject(className);
    if (role == QLatin1String("DBDictionary"))
        return dynamic_cast<TDBDictionary *>(object.get()) != nullptr;
    if (role == QLatin1String("DBHelper"))
        return dynamic_cast<TDBHelper *>(object.get()) != nullptr;
    if (role == QLatin1String("DBLogonOption"))
        return dynamic_cast<TDBLogonOption *>(object.get()) != nullptr;
    if (role == QLatin1String("TableCreator"))
        return dynamic_cast<TTableCreator *>(object.get()) != nullptr;
    if (role == QLatin1String("Writer"))
        return dynamic_cast<TDBWriter *>(object.get()) != nullptr;
    if (role == QLatin1String("DateFormatParser"))
        return dynamic_cast<TDateFormatParser *>(object.get()) != nullptr;
    if (role == QLatin1String("Reader"))
        return dynamic_cast<TDBReader *>(object.get()) != nullptr;
    // A role word without a branch above is reported as a failure, so a new role needs its base
    // class added here.
    ADD_FAILURE() << "no base class known for the role " << role.toStdString();
    return false;
}

}  // namespace

// Every role of every registered kind: its class is registered by the kind's
// init, is made as the role's base class, and is what the lookups name.
TEST(DBKinds, EveryRoleOfEveryKindIsRegistered)
{
    AccessDBClassInit();
    // The init can be reached more than once in a program, so a second call must neither raise nor
    // spoil the registrations.
    AccessDBClassInit();  // again: no harm
    const std::vector<TDBKindDescriptor> kinds = RegisteredDBKinds();
    // Without this an empty registry would pass, since the loop would have nothing to check.
    ASSERT_FALSE(kinds.empty());
    for (const TDBKindDescriptor &kind : kinds) {
        SCOPED_TRACE(kind.Kind.toStdString());
        // The loop after this one goes by the known words, so a role with a misspelled word would
        // be skipped there unnoticed.
        for (const TDBKindRole &role : kind.Roles)
            EXPECT_TRUE(DBKindRoleWords().contains(role.Role)) << role.Role.toStdString();
        for (const QString &word : DBKindRoleWords()) {
            SCOPED_TRACE(word.toStdString());
            const TDBKindRole *role = kind.FindRole(word);
            if (!role)
                continue;  // the kind serves the role with the generic class
            // A kind is found in any letter case, but the class name comes back in the one
            // registered spelling.
            for (const QString &spelling : {kind.Kind, kind.Kind.toLower(), kind.Kind.toUpper()})
                EXPECT_EQ(GetDBClassName(spelling, word), role->ClassName);
            if (role->RegisteredByWindows)
                continue;  // the forms' layer registers it and is not linked here
            // ASSERT and not EXPECT, because making an object of an unregistered class raises an
            // exception.
            ASSERT_TRUE(TRttiUtil::IsRegistered(role->ClassName)) << role->ClassName.toStdString();
            EXPECT_TRUE(MadeAsTheRole(word, role->ClassName)) << role->ClassName.toStdString();
        }
        EXPECT_EQ(TDBLogon::ProviderClassName(kind.Kind), kind.ProviderClassName);
        auto provider = TRttiUtil::CreateObjectAs<TUniProvider>(kind.ProviderClassName);
        ASSERT_TRUE(provider);
        // The provider reports the kind's own word as its name, which ties the class made from the
        // descriptor to the kind looked up by name in the next line.
        EXPECT_EQ(provider->GetProviderName(), kind.Kind);
        EXPECT_TRUE(dac::IsProviderAvailable(kind.Kind));
    }
    // Looking up a provider by its class name also ignores letter case.
    EXPECT_TRUE(dac::CreateProvider(QStringLiteral("accessuniprovider.taccessuniprovider")) != nullptr);
}

TEST(DBKinds, ReopenTouchesOnlyDbfConnections)
{
    QString file;
    auto c = newDb(&file);
    // An Access connection is not a DBF one, so the call must leave it open.
    ReopenDBFConnection(*c);
    EXPECT_TRUE(c->Connected());
}
