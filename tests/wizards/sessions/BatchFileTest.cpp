// The batch file that runs a saved session unattended: a shell script whose
// command line is quoted so that sh hands every file name to the program as
// it was typed (blanks,
// quotes, "$", backquotes, backslashes, "%" and non-ASCII letters), run with
// sh directly and from the crontab entry the task scheduler writes; the
// checks of the batch dialog, the logon text it shows with the password
// masked, and the session file left readable by its owner only.
#include "SessionsTestSupport.h"

#include "tests/support/AccessFixtures.h"
#include "platform/gui/DialogServices.h"
#include "tests/support/RecordingDialogs.h"
#include "platform/rtl/SysUtils.h"
#include "database/access/UAccessDBLogonOption.h"
#include "wizards/sessions/UBatchOptions.h"
#include "wizards/sessions/UCronTable.h"
#include "foundation/UFileUtil.h"
#include "wizards/forms/UFileNameEdit.h"
#include "wizards/sessions/ULogonBatchFileCreateDlg.h"
#include "wizards/sessions/ULogonBatchFileCreator.h"
#include "wizards/sessions/ULogonBatchOptions.h"
#include "wizards/sessions/UNewTaskDlg.h"
#include "wizards/sessions/UTaskListForm.h"
#include "wizards/sessions/UTextFileViewDlg.h"

#include <QComboBox>
#include <QProcess>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace sessionstest;

namespace {

// Writes batch files, runs them with a recording program in place of the real one and compares the
// arguments that arrive with the names that went in. TLogonBatchOptions checks the names and
// writes the script, and the task dialogs and TCronTable put it into a fake crontab whose entry is
// then run through sh. Dialogs are operated from inside WhenShown, which has to be set up before
// the call that opens the dialog. The program file is a setting shared by all tests, so the
// fixture sets it and takes it back. The last suite needs no files: it computes next runs from a
// fixed time.
QList<TTextFileViewDlg *> Viewers()
{
    QList<TTextFileViewDlg *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *viewer = qobject_cast<TTextFileViewDlg *>(w); viewer && viewer->isVisible())
            found << viewer;
    return found;
}

void CloseViewers()
{
    // Viewers returns a list of its own, so closing windows does not disturb the loop.
    for (TTextFileViewDlg *viewer : Viewers())
        viewer->close();
    // Carries out pending deferred deletes now, so a viewer that deletes itself on closing is gone
    // before the next test counts the open ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class BatchFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Folder = testsupport::freshDir(QStringLiteral("batch"));
        // Write puts this program into the script, so running a batch file starts the recorder,
        // which keeps its arguments.
        SetBatchProgramFile(Recorder.Program);
    }
    void TearDown() override
    {
        // The setting would outlive the fixture and its recorder, so it is taken back here.
        SetBatchProgramFile(QString());
        CloseViewers();
    }

    // A folder of the name with a session file in it (not yet a session: the
    // stand-in program does not read it).
    QString SessionIn(const QString &Name) const
    {
        // The name is used twice: "plain" gives the folder plain and in it the file "run
        // plain.uld". Special characters are thus tested in both places, and each path holds at
        // least one blank.
        const QString dir = Folder + QLatin1Char('/') + Name;
        QDir().mkpath(dir);
        const QString file = dir + QStringLiteral("/run ") + Name + QStringLiteral(".uld");
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write("[Load]\r\n");
        return file;
    }

    // The arguments the stand-in program got, each trimmed as the command line
    // trims its values (the batch file's CR ends the last one).
    QStringList TrimmedArguments() const
    {
        QStringList args = Recorder.Arguments();
        for (QString &a : args)
            a = Trim(a);
        return args;
    }

    // Tells whether a command inside a file name was carried out: "$(touch pwned)" would leave the
    // file pwned and "`touch x`" the file x. This works because the scripts are run with Folder as
    // their working directory.
    bool Pwned() const
    {
        return QFileInfo::exists(Folder + QStringLiteral("/pwned")) || QFileInfo::exists(Folder + QStringLiteral("/x"));
    }

    ArgumentRecorder Recorder;
    // Keeps the message texts, so tests can check which messages came and in which order.
    TRecordingDialogServices Dialogs;
    QString Folder;
};

TEST_F(BatchFiles, TheScriptIsShellLineAndTheProgramInDoubleQuotesTwoBlanksAndBothFiles)
{
    // Replaces the recorder's program with a fixed path, as this test compares the bytes and does
    // not run the script. TearDown takes this one back as well.
    SetBatchProgramFile(QStringLiteral("/opt/tarnwick/Tarnwick"));
    TLogonBatchOptions options;
    options.SessionFile = SessionIn(QStringLiteral("plain"));
    options.LogFile = ChangeFileExt(options.SessionFile, QStringLiteral(".log"));
    options.BatchFile = ChangeFileExt(options.SessionFile, QStringLiteral(".sh"));
    ASSERT_TRUE(options.Validate()) << options.ErrorText.toStdString();
    options.Write();
    // The whole file is compared: two blanks after the program, one between the two arguments, and
    // a line feed at the end.
    EXPECT_EQ(QString::fromUtf8(ReadBytes(options.BatchFile)),
              QStringLiteral("#!/bin/sh\n\"/opt/tarnwick/Tarnwick\"  session=\"") + options.SessionFile +
                  QStringLiteral("\" logfile=\"") + options.LogFile + QStringLiteral("\"\n"));
}

// The batch file runs as it is: executable by its owner, its other bits as
// a file made now gets them (or as the file it replaces had them).
TEST_F(BatchFiles, TheScriptIsExecutableByItsOwnerAndKeepsTheModeOfTheFileItReplaces)
{
    TLogonBatchOptions options;
    options.SessionFile = SessionIn(QStringLiteral("modes"));
    options.LogFile = ChangeFileExt(options.SessionFile, QStringLiteral(".log"));
    options.BatchFile = ChangeFileExt(options.SessionFile, QStringLiteral(".sh"));
    // The mode of a new file depends on the process's umask, so it is fixed for the first write
    // and then put back. With 022 a new file gets 0644, and the owner's execute bit makes it 0744.
    const mode_t umaskBefore = ::umask(022);
    options.Write();
    ::umask(umaskBefore);
    // The mask keeps Qt's owner, group and other bits and drops the 0x0700 ones, which describe
    // the current user and would repeat the owner's.
    EXPECT_EQ(QFileInfo(options.BatchFile).permissions() & 0x7077,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ReadOther);
    // The file is narrowed to 0600 before the second write, which must give 0700: the execute bit
    // is added, and the group and others do not get their read bits back.
    QFile::setPermissions(options.BatchFile, QFile::ReadOwner | QFile::WriteOwner);
    options.Write();
    EXPECT_EQ(QFileInfo(options.BatchFile).permissions() & 0x7077,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Run directly, not through sh: the "#!/bin/sh" line names the shell.
    QProcess run;
    run.setWorkingDirectory(Folder);
    run.start(options.BatchFile, {});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_EQ(TrimmedArguments(), (QStringList{QStringLiteral("session=") + options.SessionFile,
                                               QStringLiteral("logfile=") + options.LogFile}));
}

// Label becomes part of the test's name, so it may hold only letters and digits; Name goes into
// the paths.
struct TNameCase
{
    const char *Label;
    const char *Name;  // UTF-8
};

// Runs every test of this suite once for each name in the list further down, with the folder and
// recorder of BatchFiles.
class BatchFileNames : public BatchFiles, public ::testing::WithParamInterface<TNameCase>
{
};

TEST_P(BatchFileNames, ShRunsTheLineWithEveryNameAsTyped)
{
    const QString name = QString::fromUtf8(GetParam().Name);
    TLogonBatchOptions options;
    options.SessionFile = SessionIn(name);
    options.LogFile = ChangeFileExt(options.SessionFile, QStringLiteral(".log"));
    options.BatchFile = ChangeFileExt(options.SessionFile, QStringLiteral(".sh"));
    ASSERT_TRUE(options.Validate()) << options.ErrorText.toStdString();
    options.Write();

    // The raw bytes are read, since decoding or line-end conversion could hide a carriage return
    // or a byte-order mark.
    const QByteArray bytes = ReadBytes(options.BatchFile);
    EXPECT_TRUE(bytes.startsWith("#!/bin/sh\n"));
    EXPECT_TRUE(bytes.endsWith("\n"));
    EXPECT_FALSE(bytes.contains('\r')) << "sh would take a carriage return into the last word";
    EXPECT_EQ(bytes.count('\n'), 2) << "the shell line and the one command line";
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";

    QString errors;
    // The script is given to sh as an argument, so this run does not depend on the execute bit.
    ASSERT_EQ(RunSh({options.BatchFile}, Folder, &errors), 0) << errors.toStdString();
    // Two arguments must arrive, however many blanks or quotes the name holds: "two  blanks here"
    // stays one word with both blanks in it.
    EXPECT_EQ(TrimmedArguments(), (QStringList{QStringLiteral("session=") + options.SessionFile,
                                               QStringLiteral("logfile=") + options.LogFile}));
    EXPECT_FALSE(Pwned()) << "nothing in a name ran";
}

TEST_P(BatchFileNames, TheCrontabEntryRunsTheBatchFileAsCronWould)
{
    const QString name = QString::fromUtf8(GetParam().Name);
    FakeCrontab crontab;
    // The user's own lines include a bare "%", which must not be escaped along with the one in the
    // new entry.
    crontab.SetTable("MAILTO=someone\n# a line of the user's own\n5 4 * * * /usr/bin/true % keep\n");
    TLogonBatchOptions options;
    options.SessionFile = SessionIn(name);
    options.LogFile = ChangeFileExt(options.SessionFile, QStringLiteral(".log"));
    options.BatchFile = ChangeFileExt(options.SessionFile, QStringLiteral(".sh"));
    ASSERT_TRUE(options.Validate());
    options.Write();

    TTaskListForm list;
    // NewTask opens the dialog and returns after it has closed, so the steps are handed over
    // beforehand.
    WhenShown<TNewTaskDlg>([&](TNewTaskDlg *dialog) {
        Child<QLineEdit>(dialog, "edtTaskName")->setText(QStringLiteral("nightly ") + name);
        Child<QTimeEdit>(dialog, "edtTime")->setTime(QTime(3, 30));
        Child<QPushButton>(dialog, "btnOK")->click();
    });
    ASSERT_TRUE(list.NewTask(options.BatchFile)) << Dialogs.LastMessage().toStdString();

    const QStringList lines = crontab.Table().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.mid(0, 3), (QStringList{QStringLiteral("MAILTO=someone"), QStringLiteral("# a line of the user's own"),
                                            QStringLiteral("5 4 * * * /usr/bin/true % keep")}))
        << "the user's lines stay as they were";
    // A task is two lines, a marker comment with its name and the crontab entry right below it.
    const qsizetype marker = lines.indexOf(QStringLiteral("# Tarnwick task: nightly ") + name);
    ASSERT_GE(marker, 0) << crontab.Table().toStdString();
    // value gives an empty text when no line follows the marker, so the checks below fail and
    // nothing is read past the end.
    const QString entry = lines.value(marker + 1);
    // 3:30 is written as minute, then hour, which gives "30 3".
    EXPECT_TRUE(entry.startsWith(QStringLiteral("30 3 * * * ")));
    // Cron turns an unescaped "%" into a line break and feeds the rest to the command as input.
    // The pattern finds a "%" at the start of the entry or after anything but a backslash.
    EXPECT_FALSE(entry.contains(QRegularExpression(QStringLiteral("(^|[^\\\\])%")))) << "every % escaped";

    QString errors;
    // Cron hands the command to sh with -c, after taking the schedule and its own escapes away, so
    // two layers of quoting are undone before the program starts.
    ASSERT_EQ(RunSh({QStringLiteral("-c"), CronCommandOf(entry)}, Folder, &errors), 0) << errors.toStdString();
    EXPECT_EQ(TrimmedArguments(), (QStringList{QStringLiteral("session=") + options.SessionFile,
                                               QStringLiteral("logfile=") + options.LogFile}));
    EXPECT_FALSE(Pwned());

    // The list shows the task with its batch file.
    list.Refresh();
    auto *grid = Child<QTableWidget>(&list, "grdTasks");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("nightly ") + name);
    // The path in the grid is got back from the quoted command, so the name has to survive the way
    // there and back.
    EXPECT_EQ(grid->item(0, 2)->text(), options.BatchFile);
    EXPECT_EQ(grid->item(0, 3)->text(), TCronTable::NextRunText(QStringLiteral("30 3 * * *"), NowQDateTime()));
    // Two empty texts would pass the comparison above, so this makes sure that a time is shown at
    // all.
    EXPECT_FALSE(grid->item(0, 3)->text().isEmpty());
}

// The NonAscii literal is split after \x9F because a hex escape takes in all hex digits that
// follow, and the "e" of the next letter would be one of them.
INSTANTIATE_TEST_SUITE_P(
    Names, BatchFileNames,
    ::testing::Values(TNameCase{"Blanks", "two  blanks here"}, TNameCase{"DoubleQuote", "say \"hi\""},
                      TNameCase{"SingleQuote", "it's"}, TNameCase{"Dollar", "cost $HOME $1"},
                      TNameCase{"CommandSubstitution", "x $(touch pwned) y"}, TNameCase{"Backquotes", "x `touch x` y"},
                      TNameCase{"Backslash", "back\\slash \\\" end"}, TNameCase{"Percent", "100% sure %d"},
                      TNameCase{"NonAscii", "Gr\xC3\xB6\xC3\x9F" "e \xCE\xA9mega \xE6\x97\xA5\xE6\x9C\xAC"},
                      TNameCase{"Everything", "a'b\"c$d`e\\f%g h\xC3\xA9"}),
    [](const auto &info) { return std::string(info.param.Label); });

TEST_F(BatchFiles, ANameWithALineBreakIsRefusedAndNothingIsWritten)
{
    for (const char *which : {"session", "log", "batch"}) {
        TLogonBatchOptions options;
        options.SessionFile = Folder + QStringLiteral("/s.uld");
        options.LogFile = Folder + QStringLiteral("/s.log");
        options.BatchFile = Folder + QStringLiteral("/s.bat");
        // A reference to one of the three fields, so the break goes into that name alone and the
        // other two stay valid.
        QString &broken = QLatin1String(which) == QLatin1String("session") ? options.SessionFile
                          : QLatin1String(which) == QLatin1String("log")   ? options.LogFile
                                                                           : options.BatchFile;
        // Four characters are the dot and the three letters of each extension here, so "/s.uld"
        // becomes "/s", a line break and "rm -rf x.uld".
        broken.insert(broken.size() - 4, QStringLiteral("\nrm -rf x"));
        EXPECT_FALSE(options.Validate()) << which;
        EXPECT_EQ(options.ErrorText, QStringLiteral("The ") + QLatin1String(which) +
                                         QStringLiteral(" file name holds a line break, which a batch file can not "
                                                        "carry; please choose another name."));
    }
}

TEST_F(BatchFiles, TheCronTableKeepsForeignLinesAndRemovesOnlyItsOwnEntry)
{
    FakeCrontab crontab;
    TCronTable table;
    table.Load();
    EXPECT_TRUE(table.Tasks().isEmpty()) << "no table yet is an empty one";
    // One entry stands below a marker and is a task; the other two, with no marker above them,
    // belong to the user.
    crontab.SetTable("# mine\n0 1 * * * echo one\n# Tarnwick task: a\n0 2 * * * /bin/sh '/x/a.bat'\n@daily echo two\n");
    table.Load();
    ASSERT_EQ(table.Tasks().size(), 1);
    EXPECT_EQ(table.Tasks()[0].Schedule, QStringLiteral("0 2 * * *"));
    // Removing a task takes out its marker line as well as its entry, and the lines around them
    // keep their order.
    EXPECT_TRUE(table.Remove(QStringLiteral("a")));
    table.Save();
    EXPECT_EQ(crontab.Table(), QStringLiteral("# mine\n0 1 * * * echo one\n@daily echo two\n"));
    // This path holds a blank, a single quote and a percent sign, so both the quoting for sh and
    // the escaping for cron must be undone exactly.
    EXPECT_EQ(TCronTable::BatchFileOfCommand(TCronTable::CommandForBatchFile(QStringLiteral("/a b/it's 5%.sh"))),
              QStringLiteral("/a b/it's 5%.sh"));
    EXPECT_EQ(TCronTable::CommandForBatchFile(QStringLiteral("/x/a.sh")), QStringLiteral("'/x/a.sh'"))
        << "the batch file runs as it is";
    EXPECT_EQ(TCronTable::BatchFileOfCommand(QStringLiteral("/bin/sh '/x/a.bat'")), QStringLiteral("/x/a.bat"))
        << "an entry of an earlier version is still shown with its batch file";
}

TEST_F(BatchFiles, WithoutCrontabTheListSaysSoOnce)
{
    // No program exists at this path, so starting it fails as it would on a system without cron.
    SetCrontabProgram(Folder + QStringLiteral("/no-such-crontab"));
    TTaskListForm list;
    EXPECT_FALSE(list.Refresh());
    // Put back before the check, because the setting is shared with later tests.
    SetCrontabProgram(QString());
    // The recorder was there before the list was made, so a second message from its constructor
    // would show up here too.
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral(
                                      "The task scheduler needs the program \"crontab\" (cron), which can not be started.")});
}

TEST_F(BatchFiles, TheNewTaskDialogRefusesABadNameOrTimeAndATakenName)
{
    FakeCrontab crontab;
    crontab.SetTable("# Tarnwick task: taken\n0 2 * * * /bin/sh '/x/a.bat'\n");
    TCronTable table;
    table.Load();
    // The dialog gets the loaded table so that it can compare a new name with the tasks already
    // there.
    TNewTaskDlg dialog(&table);
    dialog.SetBatchFile(Folder + QStringLiteral("/nightly.bat"));
    // The proposed name is the batch file's name without folder and extension.
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtTaskName")->text(), QStringLiteral("nightly"));
    dialog.show();
    Child<QComboBox>(&dialog, "cboSchedule")->setCurrentIndex(1);  // weekly
    // The index is cron's own weekday number, so 3 appears unchanged in the fifth field. With the
    // time 22:15 the schedule is "15 22 * * 3".
    Child<QComboBox>(&dialog, "cboWeekDay")->setCurrentIndex(3);
    Child<QTimeEdit>(&dialog, "edtTime")->setTime(QTime(22, 15));
    EXPECT_EQ(dialog.Schedule(), QStringLiteral("15 22 * * 3"));
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtCronTime")->text(), QStringLiteral("15 22 * * 3"));

    Child<QLineEdit>(&dialog, "edtTaskName")->setText(QStringLiteral("taken"));
    // The schedule is valid at this point, so the refusal comes from the name alone. With the next
    // OK it is the other way round.
    Child<QPushButton>(&dialog, "btnOK")->click();
    Child<QLineEdit>(&dialog, "edtTaskName")->setText(QStringLiteral("fresh"));
    Child<QComboBox>(&dialog, "cboSchedule")->setCurrentIndex(4);  // crontab's own fields
    Child<QLineEdit>(&dialog, "edtCronTime")->setText(QStringLiteral("every day"));
    Child<QPushButton>(&dialog, "btnOK")->click();
    // Both refusals leave the dialog open, so the user can correct the entry and press OK again.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Dialogs.Messages(),
              (QStringList{QStringLiteral("There is a task named \"taken\" already."),
                           QStringLiteral("The schedule \"every day\" is not a crontab time: five fields (minute hour "
                                          "day month weekday) or a word such as @daily.")}));
    // Steps and ranges are valid crontab fields, and a typed schedule is taken over as it is.
    Child<QLineEdit>(&dialog, "edtCronTime")->setText(QStringLiteral("*/10 * * * 1-5"));
    Child<QPushButton>(&dialog, "btnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Task().Schedule, QStringLiteral("*/10 * * * 1-5"));
}

// --- The batch dialog

class BatchDialog : public BatchFiles
{
protected:
    void SetUp() override
    {
        // The base class makes the folder and sets the recorder before anything of this fixture is
        // added.
        BatchFiles::SetUp();
        // The provider is needed before the two database files can be made.
        testsupport::EnsureAccessProvider();
        Source.Database = testsupport::NewAccessFile(QStringLiteral("src"), QStringLiteral("source.mdb"));
        Source.Username = QStringLiteral("Admin");
        // The quotes, blank, dollar sign, backquote and apostrophe are characters with a meaning
        // in a quoted option text or in the shell.
        Source.Password = QStringLiteral("Qx\"7z\" Wk$`'");
        Target.Database = testsupport::NewAccessFile(QStringLiteral("dst"), QStringLiteral("target.mdb"));
        Target.Password = QStringLiteral("Jv\"Pq");
    }

    // The caller owns the dialog, which lives on after the local creator has gone. Without logons
    // both options are null, and the dialog then leaves out the note about stored passwords.
    std::unique_ptr<TBatchFileCreateDlg> Dialog(bool WithLogons = true)
    {
        TLogonBatchFileCreator creator(WithLogons ? &Source : nullptr, WithLogons ? &Target : nullptr);
        return creator.CreateDialog();
    }

    // As members of the fixture, the two logons outlive the dialogs made in the test bodies.
    TAccessDBLogonOption Source;
    TAccessDBLogonOption Target;
};

TEST_F(BatchDialog, ProposesTheLogAndBatchFileBesideTheSessionChangingOnlyTheExtension)
{
    auto dialog = Dialog();
    dialog->SetSessionFile(QStringLiteral("/s/t.uld"));
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "edtLogFile")->text(), QStringLiteral("/s/t.log"));
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "edtBatchFile")->text(), QStringLiteral("/s/t.sh"));
    // Here the folder ends in ".uld" too; just the last extension may change, so the log file is
    // "/a.uld/t.log".
    dialog->SetSessionFile(QStringLiteral("/a.uld/t.uld"));
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "edtLogFile")->text(), QStringLiteral("/a.uld/t.log"));
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "edtSessionFile")->text(), QStringLiteral("/a.uld/t.uld"));
    EXPECT_EQ(testsupport::shownText(Child<QLabel>(dialog.get(), "lblSessionFile")->text()), QStringLiteral("Session File"));
    // The keyword's letter case is evened out: "TASK" shows as "Task File" in the label and is
    // kept as "task" in the options.
    dialog->SetKeyword(QStringLiteral("TASK"));
    EXPECT_EQ(testsupport::shownText(Child<QLabel>(dialog.get(), "lblSessionFile")->text()), QStringLiteral("Task File"));
    EXPECT_EQ(dialog->Options()->Keyword, QStringLiteral("task"));
}

TEST_F(BatchDialog, ShowsBothLogonsWithThePasswordMaskedAndSaysItIsStored)
{
    auto dialog = Dialog();
    QStringList seen;
    // The texts are collected while the dialog is open and checked after it has closed. Cancel
    // ends the dialog, which is why Execute returns false.
    WhenShown<TLogonBatchFileCreateDlg>([&](TLogonBatchFileCreateDlg *d) {
        for (const char *name : {"lblSourceDBType", "lblSourceDBOptionString", "lblDestDBType", "lblDestDBOptionString",
                                 "lblPasswordNote"})
            seen << Child<QLabel>(d, name)->text();
        EXPECT_TRUE(Child<QLabel>(d, "lblPasswordNote")->isVisible());
        Child<QPushButton>(d, "btnCancel")->click();
    });
    EXPECT_FALSE(dialog->Execute());
    ASSERT_EQ(seen.size(), 5);
    EXPECT_EQ(seen[0], QStringLiteral("Access (Source DB)"));
    // Six asterisks stand for a password of twelve characters, so the mask does not show its
    // length.
    EXPECT_EQ(seen[1], QStringLiteral(" access_username=\"Admin\" access_password=\"******\" access_database=\"") +
                           Source.Database + QStringLiteral("\" access_unicode=\"False\""));
    EXPECT_EQ(seen[2], QStringLiteral("Access (Target DB)"));
    EXPECT_TRUE(seen[3].contains(QStringLiteral("access_password=\"******\"")));
    // The files' paths are random temporary names: they may hold any two
    // letters, so the password pieces are looked for in the rest.
    for (QString shown : seen) {
        shown.remove(Source.Database).remove(Target.Database);
        // The passwords are cut at their quotes and blanks, so a part that slipped out through
        // wrong quoting would be found as well.
        for (const QString &piece : {QStringLiteral("Qx"), QStringLiteral("7z"), QStringLiteral("Wk"),
                                     QStringLiteral("Jv"), QStringLiteral("Pq")})
            EXPECT_FALSE(shown.contains(piece)) << shown.toStdString();
    }
    EXPECT_TRUE(seen[4].contains(QStringLiteral("passwords are stored in the session file")));
    EXPECT_EQ(Source.Password, QStringLiteral("Qx\"7z\" Wk$`'")) << "the option keeps its password";
}

// Asterisks stand for a password that was given, never for none.
struct TShownPasswordCase
{
    const char *Name;
    const char *Password;
    const char *Shown;
};

// Adds the password cases to the dialog fixture, whose SetUp has already given both logons a
// password.
class BatchDialogPasswords : public BatchDialog, public ::testing::WithParamInterface<TShownPasswordCase>
{
};

TEST_P(BatchDialogPasswords, TheLogonLinesShowAsterisksOnlyForAGivenPassword)
{
    const TShownPasswordCase &c = GetParam();
    // Replaces the passwords from SetUp, and has to happen before the dialog is made from the
    // logons.
    Source.Password = QString::fromLatin1(c.Password);
    Target.Password = QString::fromLatin1(c.Password);
    auto dialog = Dialog();
    QStringList seen;
    WhenShown<TLogonBatchFileCreateDlg>([&](TLogonBatchFileCreateDlg *d) {
        for (const char *name : {"lblSourceDBOptionString", "lblDestDBOptionString"})
            seen << Child<QLabel>(d, name)->text();
        Child<QPushButton>(d, "btnCancel")->click();
    });
    EXPECT_FALSE(dialog->Execute());
    // With no password this is access_password="" between blanks, so the option is still listed,
    // with an empty value.
    const QString password = QStringLiteral(" access_password=\"%1\" ").arg(QLatin1String(c.Shown));
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], QStringLiteral(" access_username=\"Admin\"") + password + QStringLiteral("access_database=\"") +
                           Source.Database + QStringLiteral("\" access_unicode=\"False\""));
    // The target has no user name set here, so only the password part of its line is compared.
    EXPECT_TRUE(seen[1].contains(password)) << seen[1].toStdString();
    EXPECT_EQ(Source.Password, QString::fromLatin1(c.Password));
}

INSTANTIATE_TEST_SUITE_P(Logons, BatchDialogPasswords,
                         ::testing::Values(TShownPasswordCase{"None", "", ""},
                                           TShownPasswordCase{"Given", "s3cret", "******"}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(BatchDialog, OKWritesTheLogonSectionsOwnerOnlyAndShowsTheBatchFileAsText)
{
    const QString session = SessionIn(QStringLiteral("ok"));
    // Group and others may read the file at first, so the check further down shows that OK took
    // these rights away.
    QFile::setPermissions(session, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    auto dialog = Dialog();
    dialog->SetSessionFile(session);
    WhenShown<TLogonBatchFileCreateDlg>([](TLogonBatchFileCreateDlg *d) { Child<QPushButton>(d, "btnOK")->click(); });
    EXPECT_TRUE(dialog->Execute());
    const QString batch = ChangeFileExt(session, QStringLiteral(".sh"));
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("File ") + batch + QStringLiteral(" Created.")});

    const QString text = QString::fromUtf8(ReadBytes(session));
    EXPECT_TRUE(text.contains(QStringLiteral("[SourceDB]")));
    EXPECT_TRUE(text.contains(QStringLiteral("[TargetDB]")));
    EXPECT_FALSE(text.contains(QStringLiteral("7z"))) << "the password is enciphered";
    // Compared with an empty set, so none of the four bits may be left.
    EXPECT_EQ(QFileInfo(session).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                  QFile::WriteOther),
              QFileDevice::Permissions());

    const QList<TTextFileViewDlg *> viewers = Viewers();
    // Counts all open viewers of the process, which works because the fixture closes them after
    // each test.
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers[0]->windowTitle(), batch);
    // Both sides are trimmed, so a line break at the end makes no difference.
    EXPECT_EQ(viewers[0]->Text().trimmed(), QString::fromUtf8(ReadBytes(batch)).trimmed());
}

TEST_F(BatchDialog, AnEmptyLogFileNameIsRefusedAndNothingIsCreatedOrOpened)
{
    const QString session = SessionIn(QStringLiteral("empty log"));
    auto dialog = Dialog();
    dialog->SetSessionFile(session);
    // Cleared after the session file is set, since setting it fills in a proposed log file name.
    Child<QLineEdit>(dialog.get(), "edtLogFile")->clear();
    bool stillOpen = false;
    WhenShown<TLogonBatchFileCreateDlg>([&](TLogonBatchFileCreateDlg *d) {
        Child<QPushButton>(d, "btnOK")->click();
        // Must be read inside the callback: after Execute the dialog is closed in either case.
        stillOpen = d->isVisible();
        // The refused OK leaves the dialog open, so without Cancel Execute would not return.
        Child<QPushButton>(d, "btnCancel")->click();
    });
    EXPECT_FALSE(dialog->Execute());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Please enter log file name.")});
    EXPECT_FALSE(QFileInfo::exists(ChangeFileExt(session, QStringLiteral(".sh"))));
    EXPECT_TRUE(Viewers().isEmpty());
}

TEST_F(BatchDialog, AMissingSourceFileIsTheFirstMessage)
{
    // Changed before the dialog is made. The target still exists, so the missing source is the one
    // thing to report.
    Source.Database = Folder + QStringLiteral("/gone.mdb");
    auto dialog = Dialog();
    dialog->SetSessionFile(SessionIn(QStringLiteral("gone")));
    WhenShown<TLogonBatchFileCreateDlg>([&](TLogonBatchFileCreateDlg *d) {
        Child<QPushButton>(d, "btnOK")->click();
        Child<QPushButton>(d, "btnCancel")->click();
    });
    EXPECT_FALSE(dialog->Execute());
    // One OK gives one message, so no second complaint follows the missing file.
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("File ") + Source.Database + QStringLiteral(" not exists.")});
}

TEST_F(BatchDialog, CreateAndScheduleMakesTheTaskAndShowsTheList)
{
    FakeCrontab crontab;
    // The blank and the dollar sign in the name go through the script, the task name and the
    // crontab entry.
    const QString session = SessionIn(QStringLiteral("sched $x"));
    auto dialog = Dialog(false);
    dialog->SetSessionFile(session);
    // No grid has -1 rows, so this value would show that the list never opened, as opposed to
    // opening empty.
    int rowsShown = -1;
    // The three callbacks are nested because each click opens the next dialog and may return only
    // after that one has closed; the next callback must therefore be in place before the click.
    WhenShown<TLogonBatchFileCreateDlg>([&](TLogonBatchFileCreateDlg *d) {
        // isVisibleTo asks whether the label itself was hidden, whatever the state of the window
        // around it.
        EXPECT_FALSE(Child<QLabel>(d, "lblPasswordNote")->isVisibleTo(d)) << "no logon, no password stored";
        WhenShown<TNewTaskDlg>([&](TNewTaskDlg *t) {
            WhenShown<TTaskListForm>([&](TTaskListForm *list) {
                EXPECT_EQ(list->windowTitle(), QStringLiteral("Task Scheduler"));
                rowsShown = Child<QTableWidget>(list, "grdTasks")->rowCount();
                Child<QPushButton>(list, "btnClose")->click();
            });
            // The proposed task name is accepted as it stands; the marker checked below therefore
            // ends in the batch file's base name.
            Child<QPushButton>(t, "btnOK")->click();
        });
        Child<QPushButton>(d, "btnScheduleTask")->click();
    });
    EXPECT_TRUE(dialog->Execute());
    EXPECT_EQ(rowsShown, 1);
    const QString batch = ChangeFileExt(session, QStringLiteral(".sh"));
    EXPECT_TRUE(crontab.Table().contains(QStringLiteral("# Tarnwick task: ") + FileBaseName(batch)));
    EXPECT_TRUE(Viewers().isEmpty()) << "scheduling shows the list, not the file";
}

} // namespace

// The task list's next run, computed from the schedule as cron reads it.
struct TNextRunCase
{
    const char *Label;
    const char *Schedule;
    const char *Next;  // after Wednesday 2025-01-15 10:07:30
};

class NextRun : public ::testing::TestWithParam<TNextRunCase>
{
};

TEST_P(NextRun, IsTheFirstMatchingMinuteAfterNow)
{
    // The minute 10:07 has already begun, so "* * * * *" gives 10:08. The time is passed in, which
    // keeps the results independent of the clock.
    const QDateTime now(QDate(2025, 1, 15), QTime(10, 7, 30));
    EXPECT_EQ(TCronTable::NextRunText(QString::fromUtf8(GetParam().Schedule), now), QString::fromUtf8(GetParam().Next));
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, NextRun,
    ::testing::Values(TNextRunCase{"LaterToday", "30 3,12 * * *", "2025-01-15 12:30"},
                      TNextRunCase{"Tomorrow", "30 3 * * *", "2025-01-16 03:30"},
                      TNextRunCase{"NextMinuteNotThisOne", "* * * * *", "2025-01-15 10:08"},
                      TNextRunCase{"Steps", "*/25 10 * * *", "2025-01-15 10:25"},
                      TNextRunCase{"WeekDayByName", "0 9 * * fri", "2025-01-17 09:00"},
                      TNextRunCase{"SundayAsSeven", "0 9 * * 7", "2025-01-19 09:00"},
                      TNextRunCase{"EitherDayWhenBothAreGiven", "0 0 20 * mon", "2025-01-20 00:00"},
                      TNextRunCase{"EitherDayFirstOfThem", "0 0 16 * mon", "2025-01-16 00:00"},
                      TNextRunCase{"MonthRange", "0 0 1 mar-apr *", "2025-03-01 00:00"},
                      TNextRunCase{"LeapDay", "0 0 29 2 *", "2028-02-29 00:00"},
                      TNextRunCase{"Word", "@monthly", "2025-02-01 00:00"},
                      TNextRunCase{"AtStartUp", "@reboot", "at start-up"},
                      TNextRunCase{"NeverComes", "0 0 30 2 *", ""},
                      TNextRunCase{"OutOfRange", "61 * * * *", ""}),
    [](const auto &info) { return std::string(info.param.Label); });
