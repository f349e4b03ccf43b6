// The operating-system services the program asks for, in one place: the
// program's own file and its compiled-in version, the per-user folders, the
// operating system's description, and the shell that opens files and web
// addresses. The shell goes through a replaceable handler so that tests
// record what would have been opened instead of starting a browser.
#pragma once

#include <QString>


// The running executable (symbolic links resolved), also before a
// QCoreApplication exists.
QString ProgramFilePath();
// The name the program was started under (argv[0]'s file name, links not
// resolved): "Tarnwick", or "Other" for a copy or link of that name.
QString ProgramStartName();
// Remembered by main() before anything else, for ProgramStartName().
void SetProgramStartName(const QString &argv0);
// The raw command line as main() received it (argv[0] first), before a
// QApplication takes its own options out; also sets the start name.
void SetProgramArguments(const QStringList &argv);
// The arguments after the program name: those main() recorded, else the
// QCoreApplication's.
QStringList ProgramArguments();

// The version compiled in, always four parts: "1.0.0.0".
QString ProgramVersionText();
void ProgramVersionParts(int &major, int &minor, int &release, int &build);

// The user's data folder ($XDG_DATA_HOME, ~/.local/share) and documents
// folder, created when missing, without a trailing "/".
QString UserDataLocation();
QString UserDocumentsLocation();

struct TOSDescription
{
    QString Name;          // "Debian GNU/Linux 12 (bookworm)"
    int Major = 0;         // kernel version parts
    int Minor = 0;
    int Build = 0;
    bool Is64Bit = false;  // the machine's word width
};
TOSDescription OSDescription();
