// Currency keeps every digit of Access's range (a 64-bit integer of
// ten-thousandths), through parameters and through literals, and refuses
// what lies beyond it; columns made before keep what a double holds.
#include "DacTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace dactest;

namespace {

// Amounts at the limits, the smallest steps and 16 to 19 significant digits.
const QStringList &Amounts()
{
    static const QStringList a = {QStringLiteral("922337203685477.5807"), QStringLiteral("-922337203685477.5807"),
                                  QStringLiteral("-922337203685477.5808"), QStringLiteral("0.0001"),
                                  QStringLiteral("-0.0001"), QStringLiteral("-9223372036854.7758"),
                                  QStringLiteral("123456789012345.6789"), QStringLiteral("1234567890123.4567"),
                                  QStringLiteral("12.5"), QStringLiteral("100")};
    return a;
}

QStringList numbered(const QStringList &values)
{
    QStringList r;
    for (int i = 0; i < values.size(); ++i)
        r << QString::number(i) + QLatin1Char('|') + values.at(i);
    return r;
}

enum class TRoad { Parameter, Literal };

class DacCurrencyRoads : public ::testing::TestWithParam<TRoad>
{
protected:
    void write(TUniConnection &c, int id, const QString &amount)
    {
        if (GetParam() == TRoad::Literal) {
            exec(c, QStringLiteral("insert into [T] values (%1, %2)").arg(id).arg(amount));
            return;
        }
        TUniQuery q(&c);
        q.SetSQL(QStringLiteral("insert into [T] values (:id, :c)"));
        q.ParamByName(QStringLiteral("id"))->SetAsInteger(id);
        q.ParamByName(QStringLiteral("c"))->SetAsString(amount);
        q.Execute();
    }
};

TEST_P(DacCurrencyRoads, EveryDigitIsKeptAndReadBack)
{
    QString file;
    auto c = newDatabase(&file);
    exec(*c, QStringLiteral("create table [T] ([id] Long, [c] Currency)"));
    for (int i = 0; i < Amounts().size(); ++i)
        write(*c, i, Amounts().at(i));
    EXPECT_EQ(rows(*c, QStringLiteral("select [id], [c] from [T] order by [id]")), numbered(Amounts()));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("select [c] from [T] where [id] = 0"));
    q.Open();
    EXPECT_EQ(q.Fields(0)->DataType(), ftCurrency);
    EXPECT_EQ(q.Fields(0)->AsString(), Amounts().at(0));
    EXPECT_EQ(q.Fields(0)->Value().toString(), Amounts().at(0));
    q.Close();
    // The stock library checks the file as it is.
    c->Disconnect();
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "pragma integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

TEST_P(DacCurrencyRoads, AmountsBeyondTheRangeAreRefusedNotWrapped)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([id] Long, [c] Currency)"));
    for (const QString &amount : {QStringLiteral("922337203685477.5808"), QStringLiteral("-922337203685477.5809"),
                                  QStringLiteral("1844674407370955.1616"), QStringLiteral("99999999999999999999.5")}) {
        const QString error = testsupport::MessageOf([&] { write(*c, 1, amount); });
        EXPECT_TRUE(error.startsWith(QStringLiteral("Numeric field overflow: '") + amount)) << error.toStdString();
    }
    EXPECT_EQ(scalar(*c, QStringLiteral("select count(*) from [T]")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Roads, DacCurrencyRoads, ::testing::Values(TRoad::Parameter, TRoad::Literal),
                         [](const auto &info) {
                             return std::string(info.param == TRoad::Literal ? "Literal" : "Parameter");
                         });

TEST(DacCurrency, FifthDecimalRoundsAndDoublesKeepTheirValue)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [T] ([id] Long, [c] Currency)"));
    exec(*c, QStringLiteral("insert into [T] values (1, 1.23455)"));
    exec(*c, QStringLiteral("insert into [T] values (2, '-123456789012345.67895')"));
    TUniQuery q(c.get());
    q.SetSQL(QStringLiteral("insert into [T] values (3, :c)"));
    q.ParamByName(QStringLiteral("c"))->SetAsFloat(922337203685477.5);
    q.Execute();
    q.SetSQL(QStringLiteral("insert into [T] values (4, :c)"));
    q.ParamByName(QStringLiteral("c"))->SetAsFloat(922337203685.4775);
    q.Execute();
    EXPECT_EQ(rows(*c, QStringLiteral("select [c] from [T] order by [id]")),
              (QStringList{QStringLiteral("1.2346"), QStringLiteral("-123456789012345.679"),
                           QStringLiteral("922337203685477.5"), QStringLiteral("922337203685.4775")}));
}

// A column made before keeps doubles: what they hold is read as before,
// an amount they cannot hold is refused rather than changed.
TEST(DacCurrency, ColumnsMadeBeforeStillReadAndRefuseLostDigits)
{
    QString file;
    newDatabase(&file)->Disconnect();
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "create table \"Old\" (\"id\" INT, \"c\" CURRENCY CONSTRAINT \"tw_type:c\" CHECK "
                           "(\"c\" IS NULL OR typeof(\"c\") = 'real' OR typeof(\"c\") = 'integer'));"
                           "insert into \"Old\" values (1, 12.5), (2, 100), (3, -0.0001), (4, 92233720368547.75)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    auto c = connect(file);
    EXPECT_EQ(rows(*c, QStringLiteral("select [id], [c] from [Old] order by [c]")),
              (QStringList{QStringLiteral("3|-0.0001"), QStringLiteral("1|12.5"), QStringLiteral("2|100"),
                           QStringLiteral("4|92233720368547.75")}));
    exec(*c, QStringLiteral("insert into [Old] values (5, 0.0002)"));
    EXPECT_TRUE(errorOf(*c, QStringLiteral("insert into [Old] values (6, -9223372036854.7758)"))
                    .startsWith(QStringLiteral("Numeric field overflow: '-9223372036854.7758'")));
}

}  // namespace
