// A session saved through a wizard in the window runs unattended: the file
// the wizard wrote, given the two logon sections the batch-file dialog adds,
// is run by the built program without a display and leaves the same target
// as the copy through the window. Saved with plain OK (no logon sections),
// the run says what would run it: the command line's one file only when
// source and target were one file.
#include "WizardWindow.h"

#include <QFile>
#include <QProcess>

using namespace wizardwindow;

namespace {

struct TSavedKind
{
    const char *Label;
    TWalk (WizardWindow::*Copy)(const QString &);
    const char *File;
    const char *Tables; // the target tables the copy fills, emptied before the unattended run
};

QString LogonSection(const QString &name, const QString &database)
{
    return QStringLiteral("[%1]\nSavePassword=0\nPasswordEncrypted=1\nPassword=\nUseUnicode=1\nUseSSH=0\n"
                          "DBType=Access\nUsername=\nDatabase=%2\n")
        .arg(name, database);
}

class UnattendedRun : public WizardWindow
{
protected:
    // The program on the saved file, in a home of its own, no display.
    int RunUnattended(const QString &session, QString &log)
    {
        return RunWith({QStringLiteral("session=") + session}, log);
    }
    int RunWith(QStringList arguments, QString &log)
    {
        const QString home = testsupport::freshDir(QStringLiteral("wizards3-run"));
        const QString logFile = home + QStringLiteral("/run.log");
        QProcess program;
        program.setProcessEnvironment(testsupport::programEnvironment(home));
        program.setWorkingDirectory(home);
        program.start(QStringLiteral(TARNWICK_BINARY), arguments << QStringLiteral("logfile=") + logFile);
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished(5000);
            return -1;
        }
        QFile file(logFile);
        if (file.open(QIODevice::ReadOnly))
            log = QString::fromUtf8(file.readAll());
        log += QString::fromLocal8Bit(program.readAllStandardError());
        return program.exitCode();
    }
};

class SavedSessionRun : public UnattendedRun, public ::testing::WithParamInterface<TSavedKind>
{
protected:
    void ExpectCopied()
    {
        const QString label = QString::fromLatin1(GetParam().Label);
        if (label == QLatin1String("Query"))
            EXPECT_EQ(QueryResult(), QueryExpected());
        else if (label == QLatin1String("Similar"))
            EXPECT_EQ(SimilarResult(), SimilarExpected());
        else
            ExpectManyCopied();
    }
};

} // namespace

TEST_P(SavedSessionRun, TheWindowsSessionFileRunsFromTheCommandLineToTheSameTarget)
{
    const TSavedKind &kind = GetParam();
    const QString file = Session(QString::fromLatin1(kind.File));
    Dialogs.AnswerMessage(mrNo);
    TWalk saved = (this->*kind.Copy)(file);
    ASSERT_TRUE(QFile::exists(file)) << Seen(saved);
    ExpectCopied();

    // The logon the batch-file dialog adds, then the copied rows taken away
    // again, so the unattended run has everything to do.
    QFile session(file);
    ASSERT_TRUE(session.open(QIODevice::Append));
    session.write(("\n" + LogonSection(QStringLiteral("SourceDB"), SourceFile) +
                   LogonSection(QStringLiteral("TargetDB"), TargetFile))
                      .toUtf8());
    session.close();
    Main.reset();
    {
        std::unique_ptr<TUniConnection> c = testsupport::ConnectAccess(TargetFile);
        for (const QString &table : QString::fromLatin1(kind.Tables).split(QLatin1Char(',')))
            if (TargetTables().contains(table, Qt::CaseInsensitive))
                c->ExecSQL(QStringLiteral("delete from [") + table + QStringLiteral("]"));
    }

    QString log;
    EXPECT_EQ(RunUnattended(file, log), 0) << log.toStdString();
    ExpectCopied();
}

const TSavedKind SavedQuery{"Query", &WizardWindow::QueryCopy, "join query.ulq", "BigOrders"};
const TSavedKind SavedSimilar{"Similar", &WizardWindow::SimilarCopy, "two shops.uls", "Stock"};
const TSavedKind SavedMany{"Many", &WizardWindow::ManyCopy, "three tables.ula", "Customers,Orders,Goods"};

INSTANTIATE_TEST_SUITE_P(Wizards, SavedSessionRun, ::testing::Values(SavedQuery, SavedSimilar, SavedMany),
                         [](const ::testing::TestParamInfo<TSavedKind> &info) { return std::string(info.param.Label); });

// The query wizard's session saved with OK, between two files or within one.
struct TNoLogonCase
{
    const char *Name;
    bool OneFile;
    const char *Advice;  // what follows the section's note in the message
};

class SavedWithOk : public UnattendedRun, public ::testing::WithParamInterface<TNoLogonCase>
{
};

TEST_P(SavedWithOk, TheRunWithoutALogonAdvisesOnlyWhatRunsTheSessionAsItWasMade)
{
    const TNoLogonCase &c = GetParam();
    if (c.OneFile) {
        Find<QAction>(Main.get(), "actLogoff")->trigger();
        shelltest::LogOnThroughTheDialog(*Main, SourceFile, SourceFile);
        TargetFile = SourceFile;
        ASSERT_EQ(Sides->Target->GetConnection()->Database(), SourceFile) << Dialogs.Messages().join(QLatin1Char('|')).toStdString();
    }
    const QString file = Session(QStringLiteral("saved with ok.ulq"));
    Dialogs.AnswerMessage(mrNo);
    TWalk saved = QueryCopy(file);
    ASSERT_TRUE(QFile::exists(file)) << Seen(saved);
    Main.reset();
    const QStringList source = SourceRows(QStringLiteral("select ID from Orders order by ID"));
    const QStringList target = QueryResult();

    QString log;
    EXPECT_EQ(RunUnattended(file, log), 2) << log.toStdString();
    const QString message = QStringLiteral("Can not logon Source DB, no cmd params, no ini values. The session file \"") +
                            file + QStringLiteral("\" has no [SourceDB] section (a session saved with OK "
                                                  "holds no logon): ") +
                            QLatin1String(c.Advice);
    EXPECT_TRUE(log.contains(message)) << log.toStdString();
    EXPECT_EQ(SourceRows(QStringLiteral("select ID from Orders order by ID")), source);
    EXPECT_EQ(QueryResult(), target);

    if (c.OneFile) {
        // Followed, the advice runs the session on its one file.
        std::unique_ptr<TUniConnection>(testsupport::ConnectAccess(TargetFile))->ExecSQL(QStringLiteral("delete from BigOrders"));
        EXPECT_EQ(RunWith({QStringLiteral("access_database=") + SourceFile, QStringLiteral("session=") + file}, log), 0)
            << log.toStdString();
        EXPECT_EQ(QueryResult(), QueryExpected());
        EXPECT_EQ(SourceRows(QStringLiteral("select ID from Orders order by ID")), source);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, SavedWithOk,
    ::testing::Values(TNoLogonCase{"TwoFiles", false,
                                   "its source and target were two files, which access_database= cannot give (it logs "
                                   "both sides on to one file): save the session with \"Save & Make Batch File\", "
                                   "which writes the logon into it."},
                      TNoLogonCase{"OneFile", true,
                                   "its source and target were one file, so give that file on the command line as "
                                   "access_database=FILE, or save the session with \"Save & Make Batch File\", which "
                                   "writes the logon into it."}),
    [](const ::testing::TestParamInfo<TNoLogonCase> &info) { return std::string(info.param.Name); });
