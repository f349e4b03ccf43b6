/*
 * Gives the unattended tests a private home folder, database files in it, and a way to run the
 * built program there and collect what it leaves behind. Tests first create databases and write
 * scripts or sessions, then call Run or RunLogged, then read rows, logs and bad-row files. The
 * database helpers open a connection per call and drop it on return, so none of them holds a file
 * open while the program runs. Session texts are built as plain strings with CRLF line ends, which
 * WithKeys relies on when it edits them. ExecRaw and StockIntegrity go straight to SQLite instead
 * of through the layer.
 */
#include "UnattendedFixture.h"

#include "platform/dac/AccessEngine.h"
#include "tests/support/AccessFixtures.h"
#include "platform/dac/AccessUniProvider.h"
#include "platform/dac/DB.h"
#include "platform/dac/genuine/UGenuineAccessFile.h"
#include "tests/support/DacRows.h"
#include "tests/support/TestSupport.h"
#include "database/access/UAccessConvertClassInit.h"
#include "database/UAccessDBClassInit.h"
#include "shell/product/UTarnwick.h"
#include "platform/dac/UniScript.h"
#include "platform/dac/Uni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TARNWICK_TESTS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The feature test is nested because a preprocessor without __has_feature could not parse it in
// the same condition as the defined check.
#define TARNWICK_TESTS_SANITIZED 1
#endif
#endif

namespace unattended {

namespace {

// The function-local static runs the registrations on the first call and skips them afterwards,
// even when threads call it together.
void InitClasses()
{
    static const bool done = [] {
        AccessDBClassInit();
        AccessConvertClassInit();
        return true;
    }();
    (void)done;
}

} // namespace

void InitUnitsOnce()
{
    static const bool done = [] {
        InitializeUnattendedUnits();
        return true;
    }();
    (void)done;
}

THome::THome() : m_dir(testsupport::freshDir(QStringLiteral("home")))
{
    testsupport::preparePrivateHome(m_dir);
}

// Nothing is deleted here, so a home's files outlive the test object.
THome::~THome() = default;

QString THome::Path(const QString &name) const
{
    // The name is simply appended, so callers that accept absolute paths must test for them first,
    // as CreateDatabase and WriteFile do.
    return m_dir + QLatin1Char('/') + name;
}

std::unique_ptr<TUniConnection> THome::Connect(const QString &file) const
{
    InitClasses();
    return testsupport::ConnectAccess(file);
}

QString THome::CreateDatabase(const QString &name, const QString &script) const
{
    const QString file = QFileInfo(name).isAbsolute() ? name : Path(name);
    dac::CreateAccessDatabase(file, QString());
    if (!script.isEmpty())
        Exec(file, script);
    return file;
}

// All statements share one connection, which closes on return.
void THome::Exec(const QString &file, const QString &script) const
{
    std::unique_ptr<TUniConnection> c = Connect(file);
    for (const QString &statement : SplitSqlStatements(script))
        c->ExecSQL(statement);
}

// Returns void because ASSERT_EQ leaves the function with a plain return. sqlite3_open creates a
// missing file, so a mistyped path shows up at the statement, not at the open.
void ExecRaw(const QString &file, const QByteArray &sql)
{
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
    char *error = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, sql.constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(raw);
}

// Opened read-only, so the check neither creates nor changes the file. Only the first result row
// is read: a sound file gives the single row ok, a damaged one its first finding.
QString StockIntegrity(const QString &file)
{
    sqlite3 *db = nullptr;
    QString answer = QStringLiteral("<cannot open>");
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            answer = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        else
            answer = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(s);
    }
    // SQLite usually hands out a handle even when the open fails, so it is closed on both paths.
    sqlite3_close_v2(db);
    return answer;
}

// A file that cannot be opened gives an empty list without a failure of its own. Lines are cut at
// each line feed regardless of quotes, so a field holding a line break would be split.
QList<QByteArray> BadRowLines(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "starts with its byte-order mark";
    bytes.remove(0, 3);
    QList<QByteArray> lines = bytes.split('\n');
    // The line feed that ends the file leaves one empty piece after the split, which is not a
    // line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// Cuts at the first comma and drops all double quotes, so "2",-5,b gives 2. This suits keys
// without commas or quotes.
QStringList FirstFields(const QList<QByteArray> &lines)
{
    QStringList ids;
    for (const QByteArray &line : lines)
        ids << QString::fromUtf8(line.split(',').value(0)).remove(QLatin1Char('"'));
    return ids;
}

QStringList THome::Rows(const QString &file, const QString &sql) const
{
    std::unique_ptr<TUniConnection> c = Connect(file);
    return testsupport::RowsOf(*c, sql);
}

// Gives -1 when no row comes back, which no real count can equal.
int THome::Count(const QString &file, const QString &table) const
{
    const QStringList rows = Rows(file, QStringLiteral("select count(*) from [") + table + QStringLiteral("]"));
    return rows.isEmpty() ? -1 : rows.first().toInt();
}

QStringList THome::Tables(const QString &file) const
{
    std::unique_ptr<TUniConnection> c = Connect(file);
    TUniMetaData meta(c.get());
    meta.SetMetaDataKind(QStringLiteral("Tables"));
    meta.Open();
    QStringList names;
    TField *name = meta.FieldByName(QStringLiteral("TABLE_NAME"));
    while (!meta.Eof()) {
        names << name->AsString();
        meta.Next();
    }
    // Sorted so that tests can compare whole lists without depending on the order the layer
    // reports.
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString THome::WriteFile(const QString &name, const QString &text) const
{
    const QString file = QFileInfo(name).isAbsolute() ? name : Path(name);
    // Missing parent folders are made first, so a name may contain subfolders.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write " << file.toStdString();
    f.write(text.toUtf8());
    return file;
}

// An unreadable file gives an empty string, so a log that was never written looks the same as an
// empty one.
QString THome::ReadFile(const QString &path) const
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

TRun THome::Run(const QStringList &arguments, int timeoutMs, const QString &programFile) const
{
    QProcess program;
    program.setProcessEnvironment(testsupport::programEnvironment(m_dir));
    program.setWorkingDirectory(m_dir);
#ifndef TARNWICK_TESTS_SANITIZED
    if (m_memoryLimit > 0) {
        const rlim_t limit = rlim_t(m_memoryLimit);
        // Runs in the child between fork and exec, so the bound holds for the program and not for
        // the test process. Soft and hard limit are equal, so the program cannot raise its own
        // bound without privilege.
        program.setChildProcessModifier([limit] {
            const struct rlimit bound {limit, limit};
            setrlimit(RLIMIT_AS, &bound);
        });
    }
#endif
    program.start(programFile.isEmpty() ? QStringLiteral(TARNWICK_BINARY) : programFile, arguments);
    TRun run;
    if (!program.waitForStarted()) {
        ADD_FAILURE() << "the program did not start";
        return run;
    }
    // After a timeout the killed program is waited for, so its output so far can still be
    // collected below.
    if (!program.waitForFinished(timeoutMs)) {
        program.kill();
        program.waitForFinished();
        ADD_FAILURE() << "an unattended run waits for nobody, yet it did not end";
    }
    run.StdErr = QString::fromLocal8Bit(program.readAllStandardError());
    run.StdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
    // A crash or a kill gives -1, which cannot be mistaken for the exit codes 0 and 2 that tests
    // expect.
    run.ExitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    return run;
}

TRun THome::RunLogged(const QStringList &arguments, int timeoutMs) const
{
    const QString log = Path(QStringLiteral("run.log"));
    // The old log goes first, otherwise a second run that writes none would seem to have written
    // the previous one's.
    QFile::remove(log);
    TRun run = Run(QStringList(arguments) << QStringLiteral("logfile=") + log, timeoutMs);
    run.Log = ReadFile(log);
    return run;
}

TFullFileSystem::TFullFileSystem(const QString &folder, const QList<QPair<QString, QByteArray>> &files)
    : m_folder(folder)
{
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder);
    // Mounting needs privileges the test may lack; the reason is then kept in Why and Mounted
    // stays false, so the destructor unmounts nothing.
    if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4k,mode=0700") != 0) {
        Why = QStringLiteral("a tmpfs could not be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    Mounted = true;
    // The files come before the filling, while there is still room. Each is closed at the end of
    // its turn, which flushes its content.
    for (const auto &file : files) {
        QFile made(folder + QLatin1Char('/') + file.first);
        made.open(QIODevice::WriteOnly);
        made.write(file.second);
    }
    QFile fill(folder + QStringLiteral("/fill"));
    // Unbuffered, so that a full file system shows at once as a short write and ends the loop.
    // With no files given and 4 KiB pages, eight blocks of 512 bytes fit and the ninth fails.
    fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const QByteArray block(512, 'x');
    while (fill.write(block) == block.size()) {
    }
}

TFullFileSystem::~TFullFileSystem()
{
    if (Mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

std::string GenuineFixtureMissing(const QString &name)
{
    if (!dac::GenuineAccessReaderAvailable())
        return "built without MDB Tools";
    if (!QFileInfo::exists(testsupport::genuineFixture(name)))
        return "genuine fixtures not found (TARNWICK_GENUINE_FIXTURES names their folder)";
    return std::string();
}

QString ExamplesDir()
{
    return QStringLiteral(TARNWICK_SOURCE_DIR "/examples");
}

QString ReadExample(const QString &relativePath)
{
    QFile f(ExamplesDir() + QLatin1Char('/') + relativePath);
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing example " << relativePath.toStdString();
    return QString::fromUtf8(f.readAll());
}

QString TableSession(const QString &source, const QString &sourceTable, const QString &target,
                     const QString &destTable, int loadType, int errorsToAllow)
{
    // Each arg call fills the lowest-numbered places left, so the calls must keep this order:
    // tables, load type, errors, files. A table name must not itself contain a marker such as %5,
    // as a later call would fill it.
    return QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                          "SourceTable=%1\r\nDestTable=%2\r\nLoadType=%3\r\nErrorsToAllow=%4\r\n"
                          "[SourceDB]\r\nDatabase=%5\r\n[TargetDB]\r\nDatabase=%6\r\n")
        .arg(sourceTable, destTable)
        .arg(loadType)
        .arg(errorsToAllow)
        .arg(source, target);
}

QString DateTestCopySession(const THome &home, const QString &source)
{
    const QString target = home.CreateDatabase(
        QStringLiteral("target.mdb"),
        QStringLiteral("create table [DateTest] ([IDCol] LONG, [DateTimeCol] DATETIME, [DateCol] DATETIME, "
                       "[TimeCol] DATETIME, [LongTextCol] MEMO, [ShortTextCol] TEXT(255))"));
    return TableSession(source, QStringLiteral("DateTest"), target, QStringLiteral("DateTest"));
}

QString TableCopySession(const QString &table, const QString &source, const QString &target, const QString &loadType,
                         const QString &key)
{
    // TableSession writes no UpdateKey, so WithKeys adds the line. A load type that is not a
    // number becomes 0, an append.
    return WithKeys(TableSession(source, table, target, table, loadType.toInt()), {{QStringLiteral("UpdateKey"), key}});
}

// Matching is case-sensitive and includes the equals sign, so SourceTable does not hit
// SourceTableX=. Only the first match in the whole text changes: with TableSession's text,
// Database sets the source's file, not the target's.
QString WithKeys(const QString &sessionText, const QList<QPair<QString, QString>> &keys)
{
    QStringList lines = sessionText.split(QStringLiteral("\r\n"));
    for (const auto &key : keys) {
        const QString prefix = key.first + QLatin1Char('=');
        const QString line = prefix + key.second;
        bool replaced = false;
        for (QString &l : lines)
            if (l.startsWith(prefix)) {
                l = line;
                replaced = true;
                break;
            }
        if (!replaced) {
            // Before the first section after "[Load]".
            qsizetype at = 1;
            // Starts at 1 to step over [Load] itself. In TableSession's text seven keys follow, so
            // a new key goes in at index 8, just before [SourceDB]; a second new key lands after
            // it.
            while (at < lines.size() && !lines[at].startsWith(QLatin1Char('[')))
                ++at;
            lines.insert(at, line);
        }
    }
    return lines.join(QStringLiteral("\r\n"));
}

TSamples MakeSamples(const THome &home)
{
    TSamples samples;
    samples.Source = home.CreateDatabase(QStringLiteral("source.mdb"), ReadExample(QStringLiteral("sql/source.sql")));
    samples.Target = home.CreateDatabase(QStringLiteral("target.mdb"), ReadExample(QStringLiteral("sql/target.sql")));
    // Sessions are copied under their bare names, so a test can pass session=everything.ula from
    // the home.
    for (const QString &name : QDir(ExamplesDir() + QStringLiteral("/sessions")).entryList(QDir::Files))
        home.WriteFile(name, ReadExample(QStringLiteral("sessions/") + name));
    return samples;
}

} // namespace unattended
