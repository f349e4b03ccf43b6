// Unattended runs through the built program: each test gets a home of its own
// (HOME, XDG folders, Documents) holding real Access database files made
// through the data-access layer, session and workspace files, and runs the
// program there without a display. Rows are checked through the layer, never
// through the program's own reader.
#pragma once

#include "tests/support/QtPrinters.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class TUniConnection;

namespace unattended {

// The registrations and process-wide state the program entry sets up before
// its application object, made once per test process.
void InitUnitsOnce();

struct TRun
{
    int ExitCode = -1;
    QString StdErr;
    QString StdOut;
    // The run's log file ("logfile"), when one was named.
    QString Log;
};

class THome
{
public:
    THome();
    ~THome();

    QString Dir() const { return m_dir; }
    QString Path(const QString &name) const;

    // A new Access database file made through the layer, then the statements
    // of the script (";"-separated, Access SQL) run on it.
    QString CreateDatabase(const QString &name, const QString &script = QString()) const;
    // Runs statements on an existing file.
    void Exec(const QString &file, const QString &script) const;
    // Each row's values joined by "|", NULL as <null>, through the layer.
    QStringList Rows(const QString &file, const QString &sql) const;
    int Count(const QString &file, const QString &table) const;
    QStringList Tables(const QString &file) const;

    // Writes a text file (UTF-8, lines as given) and returns its path.
    QString WriteFile(const QString &name, const QString &text) const;
    QString ReadFile(const QString &path) const;

    // The program with these arguments, in this home, working directory the
    // home. "logfile" is not added: tests name it where they want one.
    // Program: the window program (which hands the run over) unless named.
    TRun Run(const QStringList &arguments, int timeoutMs = 60000, const QString &program = QString()) const;
    // Runs after this get at most that much address space (0: no bound), so
    // that a run which eats memory fails instead of the machine. Not under a
    // sanitizer, whose shadow memory needs more than any such bound.
    void LimitMemory(qint64 bytes) { m_memoryLimit = bytes; }
    // The same with "logfile=<home>/run.log" appended; the log is read back.
    TRun RunLogged(const QStringList &arguments, int timeoutMs = 60000) const;

    // The folder of bad-row files.
    QString BadRowFolder() const { return Path(QStringLiteral("Documents/Tarnwick")); }

private:
    std::unique_ptr<TUniConnection> Connect(const QString &file) const;
    QString m_dir;
    qint64 m_memoryLimit = 0;
};

// A small file system of its own mounted on the folder (made when missing),
// filled to the last byte after the files given were made in it (each
// name=content); unmounted again on destruction. Where nothing can be
// mounted, Mounted is false and Why says why (the test then skips).
class TFullFileSystem
{
public:
    explicit TFullFileSystem(const QString &folder, const QList<QPair<QString, QByteArray>> &files = {});
    ~TFullFileSystem();
    TFullFileSystem(const TFullFileSystem &) = delete;
    TFullFileSystem &operator=(const TFullFileSystem &) = delete;

    bool Mounted = false;
    QString Why;

private:
    QString m_folder;
};

// Why a test of a genuine Access fixture cannot run here ("" when it can):
// a build without MDB Tools, or the fixture not found.
std::string GenuineFixtureMissing(const QString &name);
#define UNATTENDED_REQUIRE_GENUINE(name)                                                          \
    do {                                                                                          \
        const std::string missing = unattended::GenuineFixtureMissing(QStringLiteral(name));    \
        if (!missing.empty())                                                                     \
            GTEST_SKIP() << missing;                                                              \
    } while (0)

// The sample databases of examples/: made by the same statements the
// example script runs, into the home.
QString ExamplesDir();
QString ReadExample(const QString &relativePath);
// A table-to-table session copying sourceTable of the source file into
// destTable of the target file, with both logon sections.
QString TableSession(const QString &source, const QString &sourceTable, const QString &target,
                     const QString &destTable, int loadType = 0, int errorsToAllow = 0);

// Past the program's layer, as another SQLite tool does: runs SQL on the
// file, and gives stock SQLite's integrity check of it ("ok" for a sound file).
void ExecRaw(const QString &file, const QByteArray &sql);
QString StockIntegrity(const QString &file);

// A bad-row file's lines after its byte-order mark, without their line ends,
// and the first field of each (the row's key, unquoted).
QList<QByteArray> BadRowLines(const QString &file);
QStringList FirstFields(const QList<QByteArray> &lines);

// A session that copies the table of that name from the source file into
// the target file's table of the same name with the load type (0 appends, 3
// updates or inserts by the key column), allowing no error.
QString TableCopySession(const QString &table, const QString &source, const QString &target,
                         const QString &loadType, const QString &key = QStringLiteral("ID"));

// A session that appends the genuine date fixture's DateTest table from
// source into a new target.mdb in the home holding an empty table of the
// same columns.
QString DateTestCopySession(const THome &home, const QString &source);

// A session text with some keys set: a "key=" line that is there gets the
// new value, one that is not is added at the end of the "Load" section.
QString WithKeys(const QString &sessionText, const QList<QPair<QString, QString>> &keys);

// The two sample databases and the sample sessions of examples/ in the home,
// the databases made through the layer from the sample scripts.
struct TSamples
{
    QString Source;
    QString Target;
};
TSamples MakeSamples(const THome &home);

// Two customers a target holds before a run: ID 1, which the sample source
// also holds, and ID 9, which it does not.
inline const char *const ExistingCustomers =
    "insert into [Customers] (ID, Name, City, Active) values (1, 'Old name', 'Old city', 0);"
    "insert into [Customers] (ID, Name, City, Active) values (9, 'Kept', 'Elsewhere', 0);";

} // namespace unattended
