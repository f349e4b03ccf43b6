// Writes a new, empty Access database file (the catalog's Create). The
// connection text handed to the catalog names the provider, the file and the
// password as the catalog reads them; values holding ";" or quotes are quoted
// so they cannot change the text's other parts.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class TAccessCreator : public TObject
{
public:
    QString FileName;
    QString UserName;
    QString Password;
    // The build label: "x64" uses the ACE provider for every file, "x86" the
    // Jet provider for all but ".accdb". AppArch() unless a test sets it.
    QString Arch;

    TAccessCreator();
    TAccessCreator(const QString &fileName, const QString &userName, const QString &password);

    // "Provider=...;Data Source=<file>" and, with a password, ";User
    // ID=<user>;Jet OLEDB:Database Password=<password>".
    QString ConnectionText() const;
    // Creates the file (never over an existing one); an error is raised
    // again as its message + "  Access file: " + FileName.
    void Execute();
};
