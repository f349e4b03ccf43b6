// What the program tells about the machine it runs on and where its files go:
// the operating system and build widths, versions, the ODBC driver list, the
// user's application-data and documents folders and the program's own folder
// below application data, and whether a TCP port is taken.
#pragma once

#include <QString>
#include <QStringList>

class TStringList;

// "<name> (Version <major>.<minor>, Build <n>, 64-bit Edition)".
QString OSVersionText();
bool IsOS64();
QString OSArch();   // "x64" / "x86"
QString AppArch();  // width of this build: "x64" / "x86"
// The program's version and " (x64)" or " (x86)".
QString AppVersionText();
QString SystemLanguageName();
// The decimal separator the run-time routines use (the user's locale unless
// a test replaced the format settings).
QChar SystemDecimalSeparator();

// Office paths recorded under "Software\Quorvale\<program file base name>"
// ("AccessPath", "ExcelPath"); a missing value is created empty.
QString ReadAccessPath();
QString ReadExcelPath();
QString AccessVersion();
QString ExcelVersion();
QString AccessArch();
QString ExcelArch();
// "v%d.%d.%d build %d" of the program's own version; for any other file
// "GetFileVersionInfo failed: (<code>) <message>".
QString ExeVersionText(const QString &executablePath);
// "x64" for an existing 64-bit executable (ELF or PE), else "x86".
QString BinaryArch(const QString &executablePath);
// The value names of the machine's ODBC driver list.
void ODBCDriverNames(TStringList &list);
QStringList ODBCDriverNames();

// The user's data folder ($XDG_DATA_HOME) and documents folder, without a
// trailing "/", created when missing.
QString AppDataFolder();
QString DocumentsFolder();
// AppDataFolder + "/" + name + "/", created (one level) when missing; raises
// Exception "Cannot create \"<folder>\"" when it cannot be.
QString AppDataSubFolder(const QString &name);
// AppDataSubFolder(name) + "exception.log".
QString ExceptionLogFile(const QString &name);

// Runs a program with arguments (no shell) in the working folder and returns
// its standard output and error together; "" when it cannot be started.
QString RunAndCapture(const QString &program, const QStringList &arguments, const QString &workingFolder);
// True when the TCP port is taken on this machine: a bind to it on the
// loopback or on any address (IPv4 and, where present, IPv6) fails.
bool IsPortListening(int port);
