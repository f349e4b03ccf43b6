// The first model of every session: what is converted into what. The convert
// type ("TableToTable", "TableSetToTable" ...) splits at its first "To" into
// the source type and the destination type.
#pragma once

#include "convert/USessionKeys.h"

#include <QString>
#include <memory>

class TConvertTypeOptions : public TSessionKeyModel<TConvertTypeOptions>
{
public:
    TConvertTypeOptions();
    ~TConvertTypeOptions() override;

    QString ConvertType;
    QString SourceType;
    QString DestType;
    QString SourceStoreType;

    // SourceType and DestType from the text before and after the first "To".
    static std::unique_ptr<TConvertTypeOptions> CreateFromConvertType(const QString &convertType);
    // The options stored in a session file, or null when the file holds none
    // of the known section headers or its types are incomplete. Raises when
    // the file cannot be read.
    static std::unique_ptr<TConvertTypeOptions> CreateFromSessionFile(const QString &fileName);
    // The section of a session file by the headers it contains ("" for none);
    // the order of the tests decides, not the position in the file.
    static QString SniffSection(const QString &fileName);
    // The destination type of a database-to-file session ("Unload" section):
    // "DestType", or "FileType" when that is empty or "SelectFile"; "CSV" in
    // any case gives "Txt".
    static QString GetUnloadDestType(const QString &fileName);

    // A copy; an empty SourceType or DestType is filled from ConvertType.
    std::unique_ptr<TConvertTypeOptions> Clone() const;

    bool Is1To1() const;
    bool IsNTo1() const;
    bool IsNToN() const;
    QString GetText() const;

    // The session keys, each declared once; saving, loading and comparing
    // follow them.
    static const TSessionKeys<TConvertTypeOptions> &Keys();
};
