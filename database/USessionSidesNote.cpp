/*
 * Keeps a "1" or "0" flag in a section of the session's ini file and reads anything else back as
 * Unknown.
 */
#include "database/USessionSidesNote.h"

#include "foundation/UMyIniFile.h"
#include "foundation/UWholeFile.h"
#include "platform/rtl/IniFiles.h"

#include <QFileInfo>

const QString TSessionSidesNote::Section = QStringLiteral("Logon");
const QString TSessionSidesNote::Key = QStringLiteral("OneDatabase");

void TSessionSidesNote::Write(const QString &sessionFile, bool oneFile)
{
    // Into a copy of the file that replaces it whole, as the session itself
    // was written.
    TWholeFileWriter output(sessionFile);
    // The ini object edits the temporary copy, so the old content must be in it first; otherwise
    // Commit would put a file holding just the note in the session's place.
    output.CopyTargetContent();
    {
        // The inner block destroys the ini object before Commit moves the temporary file into
        // place.
        TIniFile ini(output.TemporaryFileName());
        ini.WriteString(Section, Key, oneFile ? QStringLiteral("1") : QStringLiteral("0"));
    }
    output.Commit();
}

TSessionSides TSessionSidesNote::Read(const QString &sessionFile)
{
    if (sessionFile.isEmpty() || !QFileInfo(sessionFile).isFile())
        return TSessionSides::Unknown;
    const QString value = TMyIniFile(sessionFile).ReadString(Section, Key, QString()).trimmed();
    if (value == QLatin1String("1"))
        return TSessionSides::OneFile;
    if (value == QLatin1String("0"))
        return TSessionSides::TwoFiles;
    return TSessionSides::Unknown;
}

bool TSessionSidesNote::SameFile(const QString &a, const QString &b)
{
    const auto name = [](const QString &file) {
        const QFileInfo info(file);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    };
    // Two empty names do not count as one file, although their resolved names would be equal.
    return !a.isEmpty() && !b.isEmpty() && name(a) == name(b);
}
