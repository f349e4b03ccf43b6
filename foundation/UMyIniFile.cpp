/*
 * Refuses a session file that repeats a name, building the message from what FindRepeat reports
 * about the repeat and its two lines.
 */
#include "foundation/UMyIniFile.h"

void TMyIniFile::CheckNamesGivenOnce(const QString &shownName) const
{
    TIniRepeat repeat;
    if (!FindRepeat(repeat))
        return;
    const QString lines = QStringLiteral(" (lines %1 and %2)").arg(repeat.FirstLine).arg(repeat.RepeatLine);
    // An empty key means that the section itself came twice. The cases get separate texts because
    // the advice differs: join two sections, but drop one of two key lines.
    if (repeat.Key.isEmpty())
        throw Exception(QStringLiteral("The session file \"") + shownName + QStringLiteral("\" has the section [")
                        + repeat.Section + QStringLiteral("] twice") + lines
                        + QStringLiteral(": a session holds each section once, and the keys of the second would "
                                         "be ignored. Join the two into one section."));
    throw Exception(QStringLiteral("The session file \"") + shownName + QStringLiteral("\" gives the key ")
                    + repeat.Key + QStringLiteral(" twice in its [") + repeat.Section + QStringLiteral("] section")
                    + lines
                    + QStringLiteral(": a session holds each key once, so which value counts cannot be told. "
                                     "Keep one of the two lines."));
}
