// The arguments an unattended run knows, and the text that tells how to run
// the program, one argument a line as the help page lists them. A name the
// program does not know is refused before anything runs: ignored, a typo
// would only show later as a logon that failed for no visible reason.
#pragma once

#include <QString>
#include <QStringList>

class TDBCmdLineArguments
{
public:
    enum class TVerdict { Run, Help, Unknown };

    // logonKeys: every name the sides' logon options read.
    explicit TDBCmdLineArguments(QStringList logonKeys);

    // Help when some argument asks for it ("--help", "-h"); else Unknown
    // when some argument is no name=value or its name is unknown; else Run.
    TVerdict Judge(const QStringList &arguments);
    // What is wrong with the first unknown argument; it names the name, never
    // the value (which may be a password).
    const QString &UnknownText() const { return FUnknownText; }

    // A logon key: the ASCII-lower-cased name contains "database" or "server".
    static bool IsLogonName(const QString &name);
    // How to run the program.
    static QString UsageText();

private:
    bool IsKnownName(const QString &name) const;

    QStringList FLogonKeys;
    QString FUnknownText;
};
