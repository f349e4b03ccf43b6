// Values that cannot arrive as they are stored are that row's error, never a
// changed value: a Yes/No text that is no Yes/No word or number, hexadecimal
// text in a number column, a text that is no valid UTF-8, a date column's
// text that is no date. The other rows arrive; the bad-row file holds the
// refused ones so that they can be loaded again unchanged (a null apart
// from the empty text, doubles in digits that read back to the same number,
// a text's own bytes). A date read from a date column is that date, the
// "no date" markers 1899-12-31 and 1900-01-01 too.
#include "UnattendedFixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace unattended;

namespace {

// The bad-row file's bytes after its byte-order mark, split into lines.
QList<QByteArray> BadRowLines(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "starts with its byte-order mark";
    bytes.remove(0, 3);
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

QStringList FirstFields(const QList<QByteArray> &lines)
{
    QStringList ids;
    for (const QByteArray &line : lines)
        ids << QString::fromUtf8(line.split(',').value(0)).remove(QLatin1Char('"'));
    return ids;
}

} // namespace

// Texts into Yes/No and number columns: a word or a decimal number arrives,
// anything else is refused with its row.
TEST(RowValues, YesNoAndNumberTextsThatAreNoValueAreTheRowsError)
{
    THome home;
    const QString source = home.CreateDatabase(
        QStringLiteral("s.mdb"),
        QStringLiteral("create table [V] ([id] LONG, [yn] TEXT(20), [n] TEXT(20));"
                       "insert into [V] values (1, 'yes', '16');"
                       "insert into [V] values (2, 'abc', '1');"
                       "insert into [V] values (3, 'maybe', '2');"
                       "insert into [V] values (4, 'no', '0x10');"
                       "insert into [V] values (5, '0', '0x0A');"
                       "insert into [V] values (6, '-1', ' 20 ');"
                       "insert into [V] values (7, 'Off', '0X1F');"));
    const QString target = home.CreateDatabase(QStringLiteral("t.mdb"),
                                               QStringLiteral("create table [V] ([id] LONG, [yn] YESNO, [n] LONG)"));
    home.WriteFile(QStringLiteral("v.uld"), TableSession(source, QStringLiteral("V"), target, QStringLiteral("V")));
    const TRun run = home.RunLogged({QStringLiteral("session=v.uld")});
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    EXPECT_EQ(home.Rows(target, QStringLiteral("select [id], [yn], [n] from [V] order by [id]")),
              QStringList({QStringLiteral("1|True|16"), QStringLiteral("6|True|20")}))
        << run.Log.toStdString();
    EXPECT_EQ(FirstFields(BadRowLines(home.BadRowFolder() + QStringLiteral("/v_bad.csv"))),
              QStringList({"2", "3", "4", "5", "7"}));
    EXPECT_TRUE(run.Log.contains(QStringLiteral("'maybe' is not a valid Yes/No value"))) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QStringLiteral("'0x10' is not a valid integer value"))) << run.Log.toStdString();
}

// A text of another tool that is no valid UTF-8 would arrive with its bad
// bytes replaced: it is refused, the message names the column, and the
// bad-row file holds the bytes as they were.
TEST(RowValues, TextThatIsNoValidUtf8IsTheRowsErrorAndKeepsItsBytes)
{
    THome home;
    const QString source = home.CreateDatabase(QStringLiteral("s.mdb"),
                                               QStringLiteral("create table [T] ([id] LONG, [txt] TEXT(20));"
                                                              "insert into [T] values (1, 'plain');"
                                                              "insert into [T] values (2, 'x');"
                                                              "insert into [T] values (3, 'Grüße');"
                                                              "insert into [T] values (4, 'x');"));
    ExecRaw(source, "update T set txt = cast(x'61ff22620d0a63' as text) where id = 2;"
                    "update T set txt = cast(x'eda080' as text) where id = 4;");
    const QString target = home.CreateDatabase(QStringLiteral("t.mdb"),
                                               QStringLiteral("create table [T] ([id] LONG, [txt] TEXT(20))"));
    home.WriteFile(QStringLiteral("t.uld"), TableSession(source, QStringLiteral("T"), target, QStringLiteral("T")));
    const TRun run = home.RunLogged({QStringLiteral("session=t.uld")});
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    EXPECT_EQ(home.Rows(target, QStringLiteral("select [id], [txt] from [T] order by [id]")),
              QStringList({QStringLiteral("1|plain"), QStringLiteral("3|Grüße")}));
    EXPECT_TRUE(run.Log.contains(QStringLiteral("[txt] is no valid UTF-8"))) << run.Log.toStdString();
    const QList<QByteArray> lines = BadRowLines(home.BadRowFolder() + QStringLiteral("/t_bad.csv"));
    ASSERT_EQ(lines.size(), 2);
    // Quoted as any text: the quote doubled, the line break as the file
    // writes line breaks; every other byte as it was.
    EXPECT_EQ(lines.at(0), QByteArray("\"2\",\"a\xff\"\"b c\""));
    EXPECT_EQ(lines.at(1), QByteArray("\"4\",\"\xed\xa0\x80\""));
}

// A refused row in the bad-row file: every value as it was, a null apart
// from an empty text, a double with the digits that read back to it.
TEST(RowValues, BadRowFileHoldsTheRowAsItWas)
{
    THome home;
    const QString source = home.CreateDatabase(
        QStringLiteral("s.mdb"),
        QStringLiteral("create table [B] ([id] LONG, [d] DOUBLE, [e] TEXT(10), [z] TEXT(10), [yn] TEXT(10));"
                       "insert into [B] values (1, 0.1 + 0.2, '', null, 'maybe');"
                       "insert into [B] values (2, 1e-7, null, '', 'perhaps');"
                       "insert into [B] values (3, 2.5, 'a', 'b', 'yes');"));
    const QString target = home.CreateDatabase(
        QStringLiteral("t.mdb"),
        QStringLiteral("create table [B] ([id] LONG, [d] DOUBLE, [e] TEXT(10), [z] TEXT(10), [yn] YESNO)"));
    home.WriteFile(QStringLiteral("b.uld"), TableSession(source, QStringLiteral("B"), target, QStringLiteral("B")));
    const TRun run = home.RunLogged({QStringLiteral("session=b.uld")});
    EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
    EXPECT_EQ(home.Count(target, QStringLiteral("B")), 1);
    const QList<QByteArray> lines = BadRowLines(home.BadRowFolder() + QStringLiteral("/b_bad.csv"));
    ASSERT_EQ(lines.size(), 2) << run.Log.toStdString();
    EXPECT_EQ(lines.at(0), QByteArray("\"1\",\"0.30000000000000004\",\"\",,\"maybe\""));
    EXPECT_EQ(lines.at(1), QByteArray("\"2\",\"1E-7\",,\"\",\"perhaps\""));
}

namespace {

struct TDateSourceCase
{
    const char *Name;
    bool ProgramsOwnTable;  // made through the layer (with its date check) or by another tool
};

class DateSourceTest : public ::testing::TestWithParam<TDateSourceCase>
{
};

} // namespace

// Dates of a date column arrive as those dates (the "no date" markers are
// words of texts); a text in it that is no date is that row's error and the
// other rows arrive.
TEST_P(DateSourceTest, DatesArriveAndATextThatIsNoDateIsTheRowsError)
{
    THome home;
    QString source;
    if (GetParam().ProgramsOwnTable) {
        source = home.CreateDatabase(QStringLiteral("s.mdb"),
                                     QStringLiteral("create table [D] ([id] LONG, [d] DATETIME);"
                                                    "insert into [D] values (1, #1900-01-01#);"
                                                    "insert into [D] values (2, #1899-12-31#);"
                                                    "insert into [D] values (4, #2020-05-06 07:08:09#);"));
    } else {
        source = home.CreateDatabase(QStringLiteral("s.mdb"));
        ExecRaw(source, "create table D (id integer, d datetime);"
                        "insert into D values (1, '1900-01-01 00:00:00');"
                        "insert into D values (2, '1899-12-31 00:00:00');"
                        "insert into D values (3, 'not a date');"
                        "insert into D values (4, '2020-05-06 07:08:09');"
                        "insert into D values (5, 'N/A');");
    }
    const QString target = home.CreateDatabase(QStringLiteral("t.mdb"),
                                               QStringLiteral("create table [D] ([id] LONG, [d] DATETIME)"));
    home.WriteFile(QStringLiteral("d.uld"), TableSession(source, QStringLiteral("D"), target, QStringLiteral("D")));
    const TRun run = home.RunLogged({QStringLiteral("session=d.uld")});
    QStringList expected = {QStringLiteral("1|1900-01-01 00:00:00"), QStringLiteral("2|1899-12-31 00:00:00"),
                            QStringLiteral("4|2020-05-06 07:08:09")};
    if (GetParam().ProgramsOwnTable) {
        EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    } else {
        EXPECT_EQ(run.ExitCode, 2) << run.Log.toStdString();
        // "N/A" is a text: the no-date word is null.
        expected << QStringLiteral("5|<null>");
        const QList<QByteArray> lines = BadRowLines(home.BadRowFolder() + QStringLiteral("/d_bad.csv"));
        EXPECT_EQ(lines, QList<QByteArray>({QByteArray("\"3\",\"not a date\"")})) << run.Log.toStdString();
    }
    EXPECT_EQ(home.Rows(target, QStringLiteral("select [id], [d] from [D] order by [id]")), expected)
        << run.Log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Unattended, DateSourceTest,
                         ::testing::Values(TDateSourceCase{"ProgramsOwnTable", true},
                                           TDateSourceCase{"AnotherToolsTable", false}),
                         [](const auto &info) { return std::string(info.param.Name); });
