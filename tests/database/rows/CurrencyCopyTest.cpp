// Currency amounts copied from one file into another through the reader and
// the writer, on both write paths: every digit of Access's range arrives.
#include "RowsFixture.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UUniDBReader.h"
#include "database/UUniDBWriter.h"

#include <gtest/gtest.h>

using namespace rowstest;

namespace {

// Writes eight amounts into one database, copies them through the reader and the writer into a
// second one, and compares the rows as text. The test parameter is the load type, so both write
// paths run the same body. The expected lines are built during the inserts, and the selects order
// by id to match them.
const QStringList &Amounts()
{
    // The first two are the largest 64-bit integer, 9223372036854775807, divided by 10000, with
    // either sign. Their 19 digits are more than a double can hold, so a detour through floating
    // point would show. 12.5 and -100 must come back without added zeros.
    static const QStringList a = {QStringLiteral("922337203685477.5807"), QStringLiteral("-922337203685477.5807"),
                                  QStringLiteral("0.0001"), QStringLiteral("-0.0001"),
                                  QStringLiteral("-9223372036854.7758"), QStringLiteral("123456789012345.6789"),
                                  QStringLiteral("12.5"), QStringLiteral("-100")};
    return a;
}

class CurrencyCopy : public ::testing::TestWithParam<const char *>
{
};

TEST_P(CurrencyCopy, EveryDigitArrivesInTheOtherFile)
{
    Database source(QStringLiteral("source.mdb"));
    Database target(QStringLiteral("target.mdb"));
    source.Exec(QStringLiteral("create table [s] ([id] LONG, [c] CURRENCY)"));
    target.Exec(QStringLiteral("create table [d] ([id] LONG, [c] CURRENCY)"));
    QStringList expected;
    for (int i = 0; i < Amounts().size(); ++i) {
        // Half the rows by literal, half by parameter.
        if (i % 2) {
            source.Exec(QStringLiteral("insert into [s] values (%1, %2)").arg(i).arg(Amounts().at(i)));
        } else {
            TUniQuery q(source.Connection.get());
            q.SetSQL(QStringLiteral("insert into [s] values (:id, :c)"));
            q.ParamByName(QStringLiteral("id"))->SetAsInteger(i);
            // Passed as text, since a double would already lose digits of the longest amounts
            // here.
            q.ParamByName(QStringLiteral("c"))->SetAsString(Amounts().at(i));
            q.Execute();
        }
        // Gives lines such as 6|12.5, the form in which Rows returns a record of two columns.
        expected << QString::number(i) + QLatin1Char('|') + Amounts().at(i);
    }
    auto s = TargetStruct(target, QStringLiteral("d"), QString::fromUtf8(GetParam()), QStringLiteral("id"));
    TDBConvertObjectFactory factory;
    // The factory, and so the writer, works on the target file, while the reader below gets the
    // source connection.
    factory.SetConnection(target.Connection.get());
    std::unique_ptr<TDBWriter> w = factory.CreateWriter();
    w->SetTableStruct(s.get());
    auto r = std::make_unique<TUniDBReader>();
    r->SetConnection(source.Connection.get());
    r->SourceType = QStringLiteral("Query");
    r->Sql = QStringLiteral("select [id], [c] from [s] order by [id]");
    const CopyResult result = CopyRows(*r, *w);
    EXPECT_EQ(result.Written, Amounts().size()) << result.Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(target.Rows(QStringLiteral("select [id], [c] from [d] order by [id]")), expected);
    // Together with the check above, this shows that the source held the amounts exactly, by
    // literal and by parameter alike.
    EXPECT_EQ(target.Rows(QStringLiteral("select [id], [c] from [d] order by [id]")),
              source.Rows(QStringLiteral("select [id], [c] from [s] order by [id]")));
}

INSTANTIATE_TEST_SUITE_P(LoadTypes, CurrencyCopy, ::testing::Values("Append", "Upsert"),
                         [](const auto &info) { return std::string(info.param); });

}  // namespace
