// Session files the program cannot run as written: an enumeration key with a
// value outside its accepted forms, an unknown convert type, a missing
// section, a missing file or a folder. Each run says what is wrong with the
// file (the file, the section, the key, the value and what is accepted), ends
// with exit code 2 and leaves the target as it was.
#include "UnattendedFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

using namespace unattended;

namespace {

// One row is one run of the program: take Example, set Keys in it, save it as Session, and expect
// Reason. The rest of the sample stays valid, so the changed keys are what the program has to
// object to.
struct TBrokenCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores; googletest refuses other names when it registers the suite.
    const char *Name;
    const char *Example;  // the sample session it starts from
    // The extension has to suit the sample, since it settles the convert type when the ConvertType
    // key is blank: a ".uld" file is then read as "TableToTable", which
    // SourceTypeAgainstTheExtensionsConvertType relies on.
    const char *Session;  // the name the broken file gets
    QList<QPair<QString, QString>> Keys;
    // The reason, which the log and standard error both hold.
    const char *Reason;
};

// Carries the parameter and no state. Each case builds its own THome in the test body, so no case
// sees the files or rows of another.
class BrokenSessionTest : public ::testing::TestWithParam<TBrokenCase>
{
};

// The end of the message for a table session, with its closing full stop. Because the whole list
// is compared, accepting one more form, dropping one or changing their order fails the
// TableLoadTypeAcceptedForms case.
const char *const TableLoadTypes =
    "which is none of its accepted values: \"0\", \"1\", \"2\", \"3\", \"Append\", \"Replace\", \"Update\", \"Upsert\".";
// A batch session has its own list under the same key name LoadType: it knows "Struct Only" and
// has no "2", "3", "Update" or "Upsert". A value can therefore be right in one kind of session and
// wrong in the other.
const char *const BatchLoadTypes =
    "which is none of its accepted values: \"Replace\", \"Append\", \"Struct Only\", \"0\", \"1\".";

// Turns the case's bytes into the text both outputs are searched for. It is a fragment from inside
// a message, so it is compared with contains() and not as a whole line.
QString Expected(const TBrokenCase &c)
{
    return QString::fromUtf8(c.Reason);
}

} // namespace

// Fills the target first, records its state, runs the program on the broken file and then compares
// both the messages and the state. The checks are EXPECTs, so a wrong exit code still shows
// whether the target was touched as well.
TEST_P(BrokenSessionTest, SaysWhatIsWrongExitsWithTwoAndLeavesTheTarget)
{
    const TBrokenCase &c = GetParam();
    THome home;
    const TSamples db = MakeSamples(home);
    // Puts rows 1 and 9 into the target so that damage would show. A Replace run ends with IDs 1
    // to 5, as the SessionKeyForms tests below expect, so it would remove row 9 and rewrite row 1.
    home.Exec(db.Target, QString::fromUtf8(ExistingCustomers));
    // Has to be read after the seeding script and before the run; taken earlier, it could count a
    // table the script makes as a change by the program.
    const QStringList tablesBefore = home.Tables(db.Target);
    // Starts from a complete sample and changes the listed keys, so a case needs to spell out
    // nothing but its fault. Cases with two pairs need both, such as LoadRowsType=Part beside a
    // LoadRows that is no number.
    home.WriteFile(QString::fromUtf8(c.Session), WithKeys(ReadExample(QStringLiteral("sessions/") +
                                                                      QString::fromUtf8(c.Example)),
                                                          c.Keys));
    const TRun run = home.RunLogged({QStringLiteral("session=") + QString::fromUtf8(c.Session)});

    EXPECT_EQ(run.ExitCode, 2) << run.StdErr.toStdString() << run.Log.toStdString();
    const QString reason = Expected(c);
    // The tag is looked for apart from the reason because the reason starts in the middle of its
    // message, with the file's name before it.
    EXPECT_TRUE(run.Log.contains(QStringLiteral("[error]\t"))) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(reason)) << "log:\n" << run.Log.toStdString() << "\nwanted: " << reason.toStdString();
    // An unattended caller may see standard error and not the log, so the same reason has to reach
    // both.
    EXPECT_TRUE(run.StdErr.contains(reason)) << run.StdErr.toStdString();
    EXPECT_TRUE(run.StdErr.contains(QString::fromUtf8(c.Session))) << "the message names the file";
    // This text belongs to the totals of a conversion. Its absence shows that the file was refused
    // before the work and not after part of it.
    EXPECT_FALSE(run.Log.contains(QStringLiteral("Total Convert Records"))) << "nothing ran:\n" << run.Log.toStdString();
    // Names are compared along with the IDs, because an Update of row 1 would leave the IDs as
    // they were and change "Old name".
    EXPECT_EQ(home.Rows(db.Target, QStringLiteral("select ID, Name from [Customers] order by ID")),
              QStringList({QStringLiteral("1|Old name"), QStringLiteral("9|Kept")}));
    // Catches a table that was made or dropped while the rows of Customers stayed the same, which
    // matters for the samples that copy several tables.
    EXPECT_EQ(home.Tables(db.Target), tablesBefore);
    // A value is quoted once in each line, and cut there.
    EXPECT_LT(run.StdErr.size(), 3000) << "a value is cut in the messages";
    // Meant above all for NulInAValue, whose file name is "out", a NUL, then "put.sql". Code that
    // stops at the NUL would create a file called "out", and the pattern finds that as well as a
    // longer name.
    EXPECT_EQ(QDir(home.Dir()).entryList({QStringLiteral("out*")}), QStringList()) << "no file was written";
}

// The number cases sit just past a limit that careless reading would miss. 4294967297 is 2^32 + 1
// and would turn into 1 if it were cut to 32 bits; 99999999999999999999 does not fit 64 bits
// either. Both must be refused with the same range text. A NUL has to be joined in with QChar(0),
// since a plain C string literal would end there. ValueCutInTheMessage uses 100000 characters so
// that quoting it in full would break the size limit checked in the test.
const TBrokenCase BrokenCases[] = {
    {"TableLoadTypeMisspelt", "customers.uld", "bad.uld", {{"LoadType", "Replce"}},
     "holds \"Replce\" in [Load] LoadType, "},
    {"TableLoadTypeNumberOutOfRange", "customers.uld", "bad.uld", {{"LoadType", "7"}},
     "holds \"7\" in [Load] LoadType, "},
    {"TableLoadTypeNoWord", "customers.uld", "bad.uld", {{"LoadType", "abc"}}, "holds \"abc\" in [Load] LoadType, "},
    {"TableLoadTypeAcceptedForms", "customers.uld", "bad.uld", {{"LoadType", "-1"}}, TableLoadTypes},
    {"BatchLoadTypeNumber", "everything.ula", "bad.ula", {{"LoadType", "5"}}, "holds \"5\" in [Load] LoadType, "},
    {"BatchLoadTypeAcceptedForms", "everything.ula", "bad.ula", {{"LoadType", "Replce"}}, BatchLoadTypes},
    {"RowsSelectionType", "customers.uld", "bad.uld", {{"LoadRowsType", "Some"}},
     "holds \"Some\" in [Load] LoadRowsType, which is none of its accepted values: \"All\", \"Part\"."},
    {"SqlFileEncoding", "customers.uld", "bad.uld", {{"SqlToSqlEncoding", "UTF-9"}},
     "holds \"UTF-9\" in [Load] SqlToSqlEncoding, which is none of its accepted values: \"ANSI\", \"UTF-8\", "
     "\"UTF-8 + BOM\", \"Unicode\", \"Unicode Big Endian\"."},
    {"ConvertType", "customers.uld", "bad.uld", {{"ConvertType", "TableToTabel"}},
     "holds \"TableToTabel\" in [Load] ConvertType, which is none of its accepted values: \"QueryToTable\", "
     "\"TableSetToTable\", \"TableSetToTableSet\", \"TableToTable\"."},
    {"SourceType", "customers.uld", "bad.uld", {{"SourceType", "Tabel"}},
     "holds \"Tabel\" in [Load] SourceType, which is none of its accepted values: "},
    {"DestType", "customer-totals.ulq", "bad.ulq", {{"DestType", "File"}},
     "holds \"File\" in [Load] DestType, which is none of its accepted values: "},
    // A blank counts as absent only where the key has a default.
    {"BatchLoadTypeBlank", "everything.ula", "bad.ula", {{"LoadType", ""}},
     "holds \"\" in [Load] LoadType, which is none of its accepted values: \"Replace\", "},
    {"LoadRowsNoNumber", "customers.uld", "bad.uld", {{"LoadRowsType", "Part"}, {"LoadRows", "abc"}},
     "holds \"abc\" in [Load] LoadRows, which is not a whole number from -2147483648 to 2147483647."},
    {"SkipRowsBeyond64Bits", "customers.uld", "bad.uld", {{"LoadRowsType", "Part"}, {"SkipRows", "99999999999999999999"}},
     "holds \"99999999999999999999\" in [Load] SkipRows, which is not a whole number from -2147483648 to 2147483647."},
    {"SkipRowsBeyond32Bits", "customers.uld", "bad.uld", {{"SkipRows", "4294967297"}},
     "holds \"4294967297\" in [Load] SkipRows, which is not a whole number from -2147483648 to 2147483647."},
    {"ErrorsToAllowNoNumber", "customers.uld", "bad.uld", {{"ErrorsToAllow", "ten"}},
     "holds \"ten\" in [Load] ErrorsToAllow, which is not a whole number from 0 to 2147483647."},
    {"MapColumnsNoFlag", "customers.uld", "bad.uld", {{"MapColumns", "yes"}},
     "holds \"yes\" in [Load] MapColumns, which is no flag: \"0\" (no) or \"1\" (yes) is accepted."},
    {"ColumnsNoNumber", "customers.uld", "bad.uld", {{"Columns", "1|"}},
     "holds \"1|\" in [Load] Columns, which is not a list of column numbers joined by \"|\" (\"\" is no number)."},
    {"SelectedItemsBlank", "all-orders.uls", "bad.uls", {{"SelectedItems", ""}},
     "holds \"\" in [Load] SelectedItems, which chooses no table to copy, and neither do Tables, Collections or "
     "TableMaps."},
    {"DestTypeAgainstItsConvertType", "all-orders.uls", "bad.uls", {{"DestType", "TableSet"}},
     "holds \"TableSet\" in [Load] DestType, which is none of the values the convert type \"TableSetToTable\" "
     "accepts: \"Table\"."},
    {"SourceTypeAgainstTheExtensionsConvertType", "customers.uld", "bad.uld", {{"ConvertType", ""}, {"SourceType", "Query"}},
     "holds \"Query\" in [Load] SourceType, which is none of the values the convert type \"TableToTable\" "
     "accepts: \"Table\"."},
    {"DestFieldsEntryTooShort", "customers.uld", "bad.uld", {{"DestFields", "ID;LONG"}},
     "holds \"ID;LONG\" in [Load] DestFields, which cannot be read: TTableDestOptions.LoadFromFile, Parse Fields "
     "Error. (every entry between \"|\" needs at least three parts)."},
    {"FieldsMapsTableTwice", "everything.ula", "bad.ula",
     {{"FieldsMaps", "Customers=-1;id;id;;0,customers=-1;id;code;;0"}},
     "holds \"Customers=-1;id;id;;0,customers=-1;id;code;;0\" in [Load] FieldsMaps, which cannot be read: entry 2 "
     "\"customers=-1;id;code;;0\" names the source table of entry 1 again."},
    {"TableMapsNoFlag", "everything.ula", "bad.ula", {{"TableMaps", "abc;Customers;Customers"}},
     "holds \"abc;Customers;Customers\" in [Load] TableMaps, which cannot be read: 'abc' is not a valid boolean "
     "value."},
    {"TableMapsEntryTooShort", "everything.ula", "bad.ula", {{"TableMaps", "-1;Customers"}},
     "holds \"-1;Customers\" in [Load] TableMaps, which cannot be read: Item map entry 1 \"-1;Customers\" needs at "
     "least 3 parts separated by \";\"."},
    {"PasswordNoCipherText", "customers.uld", "bad.uld", {{"Password", "zz"}},
     "holds \"zz\" in [SourceDB] Password, which is no enciphered password (Error: not a Hex String)."},
    {"UseSSHNoFlag", "customers.uld", "bad.uld", {{"UseSSH", "maybe"}},
     "holds \"maybe\" in [SourceDB] UseSSH, which is no flag: "},
    {"ValueCutInTheMessage", "customers.uld", "bad.uld", {{"LoadType", QString(100000, QLatin1Char('x'))}},
     "holds \"xxxxxxxxxx"},
    {"NulInAValue", "customers.uld", "bad.uld",
     {{"SaveToSqlFile", QStringLiteral("out") + QChar(0) + QStringLiteral("put.sql")}},
     "holds a NUL character in [Load] SaveToSqlFile, which no value may hold."},
};

// The lambda replaces googletest's running index by the case's Name, so a failure reads
// ".../SourceType" instead of a number that shifts whenever a row is added.
INSTANTIATE_TEST_SUITE_P(Unattended, BrokenSessionTest, ::testing::ValuesIn(BrokenCases),
                         [](const ::testing::TestParamInfo<TBrokenCase> &info) { return std::string(info.param.Name); });

// The file itself is wrong: said before any logon is tried.
struct TBadFileCase
{
    // Used as the test's name, under the same rules as in TBrokenCase: unique, with letters,
    // digits and underscores.
    const char *Name;
    // Prepares the home and returns the session argument's value.
    std::function<QString(const THome &)> Arrange;
    // The reason, "%1" standing for the session argument.
    const char *Reason;
};

// Kept apart from BrokenSessionTest because these cases build their file in code, or build none,
// and expect the whole start of the message instead of a fragment.
class BadSessionFileTest : public ::testing::TestWithParam<TBadFileCase>
{
};

// The same course as the test above, with one more demand: the complaint about the file has to
// come before any logon, so no logon message may appear.
TEST_P(BadSessionFileTest, SaysWhatIsWrongWithTheFileBeforeTheLogon)
{
    const TBadFileCase &c = GetParam();
    THome home;
    const TSamples db = MakeSamples(home);
    home.Exec(db.Target, QString::fromUtf8(ExistingCustomers));
    // Does the case's work in the home folder and returns the name to pass, which need not exist:
    // "Missing" creates nothing and returns "gone.uld".
    const QString name = c.Arrange(home);
    const TRun run = home.RunLogged({QStringLiteral("session=") + name});
    // Each Reason holds one "%1". For "Missing" and "gone.uld" the result is "session file:
    // gone.uld not exists.".
    const QString reason = QString::fromUtf8(c.Reason).arg(name);
    EXPECT_EQ(run.ExitCode, 2) << run.StdErr.toStdString();
    // Here the tag and the reason are joined, so the message must begin with the reason; a prefix
    // slipped in between would fail the case.
    EXPECT_TRUE(run.Log.contains(QStringLiteral("[error]\t") + reason)) << run.Log.toStdString() << "\nwanted: "
                                                                          << reason.toStdString();
    EXPECT_TRUE(run.StdErr.contains(reason)) << run.StdErr.toStdString();
    // A session without logon sections is otherwise refused with this text, as CmdLineSidesTest
    // expects. Without this check an empty file could be blamed on the logon and the exit code
    // would still be 2.
    EXPECT_FALSE(run.Log.contains(QStringLiteral("Can not logon"))) << run.Log.toStdString();
    // The two rows are those of ExistingCustomers.
    EXPECT_EQ(home.Count(db.Target, QStringLiteral("Customers")), 2);
}

const TBadFileCase BadFileCases[] = {
    {"Missing", [](const THome &) { return QStringLiteral("gone.uld"); }, "session file: %1 not exists."},
    {"Folder",
     [](const THome &h) {
         // The folder's name ends in ".uld" on purpose: with another ending the extension would be
         // at fault and the folder check would not be reached.
         QDir(h.Dir()).mkdir(QStringLiteral("folder.uld"));
         return QStringLiteral("folder.uld");
     },
     "session file: %1 is a folder, not a file."},
    {"NoLoadSection",
     [](const THome &h) {
         // Cuts away all that stands before [SourceDB], so the logon stays intact and [Load] is
         // gone. This needs [Load] to come first in the sample. Were [SourceDB] missing there,
         // indexOf would give -1, mid would return the whole text, and the case would fail because
         // the session is complete.
         QString text = ReadExample(QStringLiteral("sessions/customers.uld"));
         text = text.mid(text.indexOf(QStringLiteral("[SourceDB]")));
         h.WriteFile(QStringLiteral("noload.uld"), text);
         return QStringLiteral("noload.uld");
     },
     "The session file \"%1\" has no [Load] section, which holds the session's settings."},
    {"NotASessionExtension",
     [](const THome &h) {
         // The contents are a valid session, which leaves the extension as the sole reason to
         // refuse it.
         h.WriteFile(QStringLiteral("notes.txt"), ReadExample(QStringLiteral("sessions/customers.uld")));
         return QStringLiteral("notes.txt");
     },
     "invalid session file: %1"},
    {"Empty",
     [](const THome &h) {
         // Three characters and not zero bytes: a file of blanks and line ends has to count as
         // empty too.
         h.WriteFile(QStringLiteral("empty.uld"), QStringLiteral(" \r\n"));
         return QStringLiteral("empty.uld");
     },
     "The session file \"%1\" is empty: it holds no settings and no logon."},
    {"NulInTheLogonsPath",
     [](const THome &h) {
         // A path cut at the NUL would be "source", another file than the one written here, so the
         // value has to be refused before it is used for the logon.
         h.WriteFile(QStringLiteral("nul.uld"),
                     WithKeys(ReadExample(QStringLiteral("sessions/customers.uld")),
                              {{QStringLiteral("Database"), QStringLiteral("source") + QChar(0) + QStringLiteral(".mdb")}}));
         return QStringLiteral("nul.uld");
     },
     "The session file \"%1\" holds a NUL character in [SourceDB] Database, which no value may hold."},
};

INSTANTIATE_TEST_SUITE_P(Unattended, BadSessionFileTest, ::testing::ValuesIn(BadFileCases),
                         [](const ::testing::TestParamInfo<TBadFileCase> &info) { return std::string(info.param.Name); });

// Both forms of a key that the program once stored as a number and now as a
// word load: a hand-written "LoadType=Replace" replaces.
TEST(SessionKeyForms, TheWordFormOfATableLoadTypeIsRead)
{
    THome home;
    const TSamples db = MakeSamples(home);
    home.Exec(db.Target, QString::fromUtf8(ExistingCustomers));
    home.WriteFile(QStringLiteral("word.uld"), WithKeys(ReadExample(QStringLiteral("sessions/customers.uld")),
                                                        {{QStringLiteral("LoadType"), QStringLiteral("Replace")}}));
    const TRun run = home.RunLogged({QStringLiteral("session=word.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    // Row 9 is gone, which tells Replace from the load types that keep old rows; with Append it
    // would still be listed.
    EXPECT_EQ(home.Rows(db.Target, QStringLiteral("select ID from [Customers] order by ID")),
              QStringList({"1", "2", "3", "4", "5"}));
}

// The counterpart for batch sessions, whose sample holds the key in the other form: "0" has to
// mean the same as "Replace".
TEST(SessionKeyForms, TheNumberFormOfABatchLoadTypeIsRead)
{
    THome home;
    const TSamples db = MakeSamples(home);
    home.Exec(db.Target, QString::fromUtf8(ExistingCustomers));
    home.WriteFile(QStringLiteral("number.ula"), WithKeys(ReadExample(QStringLiteral("sessions/everything.ula")),
                                                          {{QStringLiteral("LoadType"), QStringLiteral("0")}}));
    const TRun run = home.RunLogged({QStringLiteral("session=number.ula")});
    EXPECT_EQ(run.ExitCode, 0) << run.StdErr.toStdString() << run.Log.toStdString();
    EXPECT_EQ(home.Rows(db.Target, QStringLiteral("select ID from [Customers] order by ID")),
              QStringList({"1", "2", "3", "4", "5"}))
        << "\"0\" is Replace: the old rows are gone";
}

// A log file that opens but takes no line: the run does not start. Each case
// makes one without changing anything outside the test's folder: a file on a
// full file system of the test's own, a file of the kernel that takes no
// writes.
enum class TUnwritable { FullFileSystem, ProcVersion };

// Indexes the table by the enumerator's value, so the names must stand in the order of
// TUnwritable. A new enumerator needs its name in the same place, or the index runs past the end.
std::string UnwritableName(const ::testing::TestParamInfo<TUnwritable> &info)
{
    static const char *const names[] = {"FullFileSystem", "ProcVersion"};
    return names[int(info.param)];
}

class UnwritableLogTest : public ::testing::TestWithParam<TUnwritable>
{
};

TEST_P(UnwritableLogTest, TheRunDoesNotStart)
{
    THome home;
    const TSamples db = MakeSamples(home);
    home.Exec(db.Target, QString::fromUtf8(ExistingCustomers));
    // Declared outside the switch because the file system has to last until the run and the checks
    // are over, and after home so that it is destroyed first, while the home it lies in still
    // exists.
    std::unique_ptr<TFullFileSystem> full;
    QString log;
    switch (GetParam()) {
    case TUnwritable::FullFileSystem:
        // The file system already holds an empty "run.log". Opening it therefore works, and the
        // first write is what fails; without the file the case could end up testing a failure to
        // create it.
        full = std::make_unique<TFullFileSystem>(home.Path(QStringLiteral("full")),
                                                 QList<QPair<QString, QByteArray>>{{QStringLiteral("run.log"), {}}});
        // Mounting may be impossible on a machine, which says nothing about the program, so the
        // case is skipped with the reason and not failed.
        if (!full->Mounted)
            GTEST_SKIP() << full->Why.toStdString();
        log = home.Path(QStringLiteral("full/run.log"));
        break;
    case TUnwritable::ProcVersion:
        log = QStringLiteral("/proc/version");
        // Present on Linux; elsewhere the path would fail on opening, which is a different case
        // from a refused write.
        if (!QFileInfo::exists(log))
            GTEST_SKIP() << "this machine has no /proc/version";
        break;
    }
    // Run and not RunLogged, since the case passes a "logfile" argument of its own.
    const TRun run = home.Run({QStringLiteral("session=customers.uld"), QStringLiteral("logfile=") + log});
    EXPECT_EQ(run.ExitCode, 2) << run.StdErr.toStdString();
    // Standard error is the one place to look, as the log can take no line. The path is compared
    // inside its quotes, so it must be given in full.
    EXPECT_TRUE(run.StdErr.contains(QStringLiteral("session file: customers.uld not run: cannot write log file \"") +
                                    log + QLatin1Char('"')))
        << run.StdErr.toStdString();
    // A valid session that did start would change these rows, so they prove that the log is tried
    // before the conversion.
    EXPECT_EQ(home.Rows(db.Target, QStringLiteral("select ID, Name from [Customers] order by ID")),
              QStringList({QStringLiteral("1|Old name"), QStringLiteral("9|Kept")}));
}

INSTANTIATE_TEST_SUITE_P(Unattended, UnwritableLogTest,
                         ::testing::Values(TUnwritable::FullFileSystem, TUnwritable::ProcVersion),
                         UnwritableName);
