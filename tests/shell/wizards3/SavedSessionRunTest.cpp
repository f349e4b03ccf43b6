// A session saved through a wizard in the window runs unattended: the file
// the wizard wrote, given the two logon sections the batch-file dialog adds,
// is run by the built program without a display and leaves the same target
// as the copy through the window.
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

class SavedSessionRun : public WizardWindow, public ::testing::WithParamInterface<TSavedKind>
{
protected:
    // The program on the saved file, in a home of its own, no display.
    int RunUnattended(const QString &session, QString &log)
    {
        const QString home = testsupport::freshDir(QStringLiteral("wizards3-run"));
        const QString logFile = home + QStringLiteral("/run.log");
        QProcess program;
        program.setProcessEnvironment(testsupport::programEnvironment(home));
        program.setWorkingDirectory(home);
        program.start(QStringLiteral(TARNWICK_BINARY),
                      {QStringLiteral("session=") + session, QStringLiteral("logfile=") + logFile});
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
