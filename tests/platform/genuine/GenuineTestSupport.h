// Genuine Access files for the tests: copies of the shared fixtures in a
// fresh folder (the fixtures themselves are read-only), connections to them
// through the layer, and the MDB Tools programs (mdb-tables, mdb-schema,
// mdb-export) as the independent account of what the files hold.
#pragma once

#include "tests/support/AccessFixtures.h"
#include "platform/dac/AccessUniProvider.h"
#include "tests/support/TestSupport.h"
#include "platform/dac/genuine/UGenuineAccess.h"
#include "platform/dac/genuine/UGenuineAccessFile.h"
#include "platform/dac/Uni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>

namespace genuinetest {

inline void ensureReader()
{
    static TAccessUniProvider provider;  // makes "Access" available once
    dac::RegisterGenuineAccessReader();
}

// The shared fixtures folder. testsupport's answer is tried first; its
// library is built without the source folder, so outside the source folder
// (ctest runs in the build tree) it points nowhere, and the source folder
// this program was built from is used instead.
inline QString fixturesDir()
{
    const QString dir = testsupport::genuineFixturesDir();
    if (QFileInfo::exists(dir + QStringLiteral("/fruit.mdb")))
        return dir;
#ifdef TARNWICK_SOURCE_DIR
    return QStringLiteral(TARNWICK_SOURCE_DIR) + QStringLiteral("/../shared/fixtures/genuine");
#else
    return dir;
#endif
}

inline QString fixturePath(const QString &name)
{
    return fixturesDir() + QStringLiteral("/") + name;
}

// A writable copy of the fixture in a fresh folder, under `as` when given.
inline QString copyFixture(const QString &name, const QString &as = QString())
{
    const QString target = testsupport::freshDir(QStringLiteral("genuine")) + QStringLiteral("/") +
                           (as.isEmpty() ? name : as);
    if (!QFile::copy(fixturePath(name), target))
        return QString();
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

inline std::unique_ptr<TUniConnection> connectTo(const QString &file)
{
    ensureReader();
    return testsupport::ConnectAccess(file);
}

inline QByteArray fileBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixtures and what each holds, for tables of cases.
inline QStringList fixtureNames()
{
    return {QStringLiteral("fruit.mdb"), QStringLiteral("DateTestDatabase.mdb")};
}

// Skips the test when the build has no genuine reader or the fixtures are absent.
#define GENUINE_REQUIRE_READER()                                                                   \
    do {                                                                                           \
        if (!dac::GenuineAccessReaderAvailable())                                                  \
            GTEST_SKIP() << "built without MDB Tools";                                             \
        if (!QFileInfo::exists(genuinetest::fixturePath(QStringLiteral("fruit.mdb"))))             \
            GTEST_SKIP() << "genuine fixtures not found in " << genuinetest::fixturesDir().toStdString(); \
    } while (0)

#define GENUINE_REQUIRE_TOOL(tool)                                                                 \
    do {                                                                                           \
        if (QStandardPaths::findExecutable(QStringLiteral(tool)).isEmpty())                        \
            GTEST_SKIP() << tool " not installed";                                                 \
    } while (0)

// Standard output of an MDB Tools program (UTF-8), or a null array when it
// could not run.
inline QByteArray runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    QByteArray out = p.readAllStandardOutput();
    if (out.isNull())
        out = QByteArray("");
    return out;
}

// mdb-export's CSV: comma-separated, texts in double quotes with doubled
// quotes inside (line breaks kept), numbers bare; `nullMark` stands for null.
inline std::vector<QStringList> parseCsv(const QByteArray &csv)
{
    std::vector<QStringList> rows;
    const QString text = QString::fromUtf8(csv);
    QStringList row;
    QString field;
    bool quoted = false, inQuotes = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            inQuotes = quoted = any = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
            quoted = false;
            any = true;
        } else if (c == QLatin1Char('\n')) {
            row << field;
            rows.push_back(row);
            row.clear();
            field.clear();
            quoted = any = false;
        } else if (c != QLatin1Char('\r')) {
            field += c;
            any = true;
        }
    }
    if (any || quoted)
        rows.push_back(row << field);
    return rows;
}

}  // namespace genuinetest
