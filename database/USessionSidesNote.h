// What a session file remembers of its logon when it is saved without the
// logon sections (the save dialog's OK): whether its source and target were
// one file. The command line's advice for a session that has no logon rests
// on it: access_database= logs both sides on to one file, which runs such a
// session as it was made, but would copy a two-file session's source into
// itself. Kept in a section of its own, which no logon reads.
#pragma once

#include <QString>

enum class TSessionSides { Unknown, OneFile, TwoFiles };

class TSessionSidesNote
{
public:
    static const QString Section;
    static const QString Key;

    // Adds the note to the saved file (the rest of the file as it was).
    static void Write(const QString &sessionFile, bool oneFile);
    // Unknown for a file without the note (saved before it was kept, or
    // written by hand) and for a missing file.
    static TSessionSides Read(const QString &sessionFile);
    // Two names of one file (after following links); a file that does not
    // exist is compared by its absolute name.
    static bool SameFile(const QString &a, const QString &b);
};
