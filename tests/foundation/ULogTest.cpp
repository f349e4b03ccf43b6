/*
 * Follows a message from TLogger, which puts a level prefix and a tab before it, to appenders that
 * record it in a list, write it to a file or keep it in memory. An appender's own level decides
 * which messages it receives. Appenders are registered by address, so they have to live as long as
 * the logger may call them. AppendLogLine is checked by itself as well, since it throws where the
 * file appender stays quiet, and a replaced clock makes its time stamps predictable.
 */
#include "foundation/ULog.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <thread>

#include "tests/support/TestSupport.h"

namespace {

// Writes into a list that it does not own. Several appenders can share one list, and the tag then
// shows who was called and in which order.
class TRecordingAppender : public TLogAppender
{
public:
    explicit TRecordingAppender(QString tag, QStringList *sink) : m_tag(std::move(tag)), m_sink(sink) {}
    void Append(const QString &text) override { m_sink->append(m_tag + QLatin1Char(':') + text); }

private:
    QString m_tag;
    QStringList *m_sink;
};


} // namespace

struct LevelCase
{
    const char *name;
    // A pointer to the member function that sets the level, so the table can choose the setter and
    // the test can call it on its own appender.
    void (TLogAppender::*setLevel)();
    QStringList received;
};

class AppenderLevelTest : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(AppenderLevelTest, ReceivesMessagesFromItsLevelUp)
{
    TLogger logger;
    QStringList got;
    TRecordingAppender a(QStringLiteral("a"), &got);
    (a.*GetParam().setLevel)();
    logger.AddAppender(&a);
    // One message per level in rising order, so each expected list in the table is a tail of these
    // same five.
    logger.Debug(QStringLiteral("d"));
    logger.Info(QStringLiteral("i"));
    logger.Log(llWarn, QStringLiteral("w"));
    logger.Error(QStringLiteral("e"));
    logger.Log(llFatal, QStringLiteral("f"));
    EXPECT_EQ(got, GetParam().received);
}

INSTANTIATE_TEST_SUITE_P(
    Log, AppenderLevelTest,
    ::testing::Values(
        LevelCase{"debug", &TLogAppender::SetDebugLevel,
                  {QStringLiteral("a:[debug]\td"), QStringLiteral("a:[info]\ti"), QStringLiteral("a:[warn]\tw"),
                   QStringLiteral("a:[error]\te"), QStringLiteral("a:[fatal]\tf")}},
        LevelCase{"info", &TLogAppender::SetInfoLevel,
                  {QStringLiteral("a:[info]\ti"), QStringLiteral("a:[warn]\tw"), QStringLiteral("a:[error]\te"),
                   QStringLiteral("a:[fatal]\tf")}},
        LevelCase{"error", &TLogAppender::SetErrorLevel,
                  {QStringLiteral("a:[error]\te"), QStringLiteral("a:[fatal]\tf")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Logger, AppendersInOrderTwiceWhenAddedTwiceAndRemovable)
{
    TLogger logger;
    // Logging with no appender registered must be harmless.
    logger.Info(QStringLiteral("nobody listens"));
    QStringList got;
    TRecordingAppender a(QStringLiteral("a"), &got), b(QStringLiteral("b"), &got);
    logger.AddAppender(&a);
    logger.AddAppender(&b);
    logger.AddAppender(&a);
    logger.Info(QStringLiteral("x"));
    EXPECT_EQ(got, QStringList({QStringLiteral("a:[info]\tx"), QStringLiteral("b:[info]\tx"), QStringLiteral("a:[info]\tx")}));
    got.clear();
    // One call removes both registrations of the same appender, so b alone gets the next message.
    logger.RemoveAppender(&a);
    logger.Info(QStringLiteral("y"));
    EXPECT_EQ(got, QStringList({QStringLiteral("b:[info]\ty")}));
}

TEST(Logger, UnknownLevelGetsDebugPrefix)
{
    // The cast makes a value that matches no level, and the prefix falls back to debug instead of
    // being empty.
    EXPECT_EQ(TLogger::FormatLogText(TLogLevel(9), QStringLiteral("m")), QStringLiteral("[debug]\tm"));
}

TEST(Log, NamesIgnoreCase)
{
    EXPECT_EQ(TLog::GetLogger(QStringLiteral("global")), TLog::Global());
    EXPECT_NE(TLog::GetLogger(QStringLiteral("cmdline")), TLog::Global());
    // Both spellings must give the same logger object, otherwise appenders added under one
    // spelling would miss messages logged under the other.
    EXPECT_EQ(TLog::GetLogger(QStringLiteral("CmdLine")), TLog::GetLogger(QStringLiteral("cmdline")));
}

TEST(AppendLogLine, CreatesThenAppendsTimeStampedCrLfLines)
{
    const QString file = testsupport::freshDir(QStringLiteral("log")) + QStringLiteral("/run.log");
    // The 7 milliseconds show the padding to three digits, as ":007" in the expected text.
    const QDateTime fixed(QDate(2021, 2, 3), QTime(4, 5, 6, 7));
    SetClock([fixed] { return fixed; });
    AppendLogLine(file, QStringLiteral("first \u00e4"));
    AppendLogLine(file, QStringLiteral("second"));
    // The replaced clock is global, so it is taken out before the checks and does not reach later
    // tests.
    SetClock(nullptr);
    // The file is UTF-8 without a byte order mark, so U+00E4 takes the two bytes C3 A4.
    EXPECT_EQ(testsupport::fileBytes(file), QByteArray("[2021-02-03 04:05:06:007] first \xC3\xA4\r\n"
                                         "[2021-02-03 04:05:06:007] second\r\n"));
    // With an empty file name the line is dropped, and an exception here would fail the test.
    AppendLogLine(QString(), QStringLiteral("ignored"));
}

TEST(AppendLogLine, RaisesButTheFileAppenderDropsTheLine)
{
    const QString bad = testsupport::freshDir(QStringLiteral("log")) + QStringLiteral("/missing/run.log");
    EXPECT_THROW(AppendLogLine(bad, QStringLiteral("x")), EInOutError);
    TFileLogAppender appender(bad);
    TLogger logger;
    logger.AddAppender(&appender);
    // The path is the one that made AppendLogLine throw. The appender swallows that error so that
    // logging cannot break its caller, and the second call shows it stays quiet after a failure.
    EXPECT_NO_THROW(logger.Error(QStringLiteral("x")));
    EXPECT_NO_THROW(logger.Error(QStringLiteral("y")));
}

TEST(FileLogAppender, WritesTheFileLineShape)
{
    const QString file = testsupport::freshDir(QStringLiteral("log")) + QStringLiteral("/a.log");
    TFileLogAppender appender(file);
    TLogger logger;
    logger.AddAppender(&appender);
    logger.Info(QStringLiteral("hello"));
    const QString text = QString::fromUtf8(testsupport::fileBytes(file));
    // The real clock is in use here, so the time stamp is matched by its shape and not by its
    // value.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\\] \\[info\\]\thello\r\n$"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
}

TEST(MemoryLogAppender, TrimsOnThe1001stAppend)
{
    TMemoryLogAppender appender;
    appender.MaxLength = 1024;
    const QString longLine(100, QLatin1Char('x'));
    // The text passes 1,024 characters early in this loop, yet nothing is cut: trimming is tied to
    // the number of appends, not to the length alone.
    for (int i = 0; i < 1000; ++i)
        appender.Append(longLine + QString::number(i));
    const QString before = appender.GetText();
    EXPECT_GT(before.size(), 1024) << "no trim before the 1,001st append";
    appender.Append(QStringLiteral("last"));
    const QString after = appender.GetText();
    EXPECT_TRUE(after.startsWith(QStringLiteral("......")));
    EXPECT_TRUE(after.endsWith(QStringLiteral("\tlast\r\n")));
    // "......" and the last 1,018 characters of the text the last append made.
    EXPECT_EQ(after.size(), 1024);
    // Rebuilds the text as it was before the cut. Searching back from the third last character
    // skips the final CR LF, so the search finds the end of the line before, and what follows it
    // is the last line with its stamp. That line added to the earlier text must end in the same
    // 1,018 characters that follow the six dots.
    EXPECT_EQ(after.mid(6), (before + after.right(after.size() - after.lastIndexOf(QLatin1Char('\n'), -3) - 1)).right(1018));
    // Trimming resets the count, so the next trim is again many appends away.
    EXPECT_EQ(appender.Counter, 0);
}

TEST(MemoryLogAppender, CutKeepsTheTailOfTheTextBeforeIt)
{
    TMemoryLogAppender appender;
    appender.MaxLength = 50;
    for (int i = 0; i < 1000; ++i)
        appender.Append(QStringLiteral("line %1").arg(i));
    appender.Append(QStringLiteral("end"));
    const QStringList lines = appender.GetLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("......")));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("\tend")));
    // This may be the cut line itself, so just its end is compared.
    EXPECT_TRUE(lines.at(lines.size() - 2).endsWith(QStringLiteral("\tline 999")));
}

TEST(MemoryLogAppender, ZeroMaxLengthNeverTrims)
{
    // MaxLength is left at its default of zero, which turns trimming off, and the count then stays
    // at zero too.
    TMemoryLogAppender appender;
    for (int i = 0; i < 1500; ++i)
        appender.Append(QStringLiteral("m"));
    EXPECT_EQ(appender.LineCount(), 1500);
    EXPECT_EQ(appender.Counter, 0);
    appender.Clear();
    EXPECT_EQ(appender.GetText(), QString());
}

TEST(Logger, TwoThreadsLogWholeLines)
{
    const QString file = testsupport::freshDir(QStringLiteral("log")) + QStringLiteral("/threads.log");
    TFileLogAppender fileAppender(file);
    TMemoryLogAppender memory;
    memory.MaxLength = 0;
    TLogger logger;
    logger.AddAppender(&fileAppender);
    logger.AddAppender(&memory);
    auto work = [&](QChar tag) {
        for (int i = 0; i < 2000; ++i)
            logger.Info(QString(40, tag));
    };
    std::thread a(work, QLatin1Char('a')), b(work, QLatin1Char('b'));
    // Both threads must finish before the results are read, and before the logger and appenders
    // they use by reference are destroyed.
    a.join();
    b.join();
    EXPECT_EQ(memory.LineCount(), 4000);
    const QList<QByteArray> lines = testsupport::fileBytes(file).split('\n');
    // Two threads with 2,000 lines each give 4,000 lines. The text ends in a line feed, so the
    // split adds one empty piece after the last.
    ASSERT_EQ(lines.size(), 4001);
    // Forty equal letters between tab and CR prove that no line was mixed with one from the other
    // thread. The CR is still there because the split took the line feeds alone.
    const QRegularExpression whole(QStringLiteral("^\\[[^\\]]+\\] \\[info\\]\t(a{40}|b{40})\r$"));
    for (int i = 0; i < 4000; ++i)
        ASSERT_TRUE(whole.match(QString::fromUtf8(lines.at(i))).hasMatch()) << lines.at(i).constData();
}
