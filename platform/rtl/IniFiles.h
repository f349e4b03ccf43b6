// The INI file class, with the profile-string semantics (not QSettings') that
// session and settings files already written rely on: sections and keys
// compare ignoring case, the first match wins, a read trims blanks and removes
// one pair of surrounding quotes, a write replaces the value in place or
// appends it to its section and leaves every other line as it was, nothing is
// escaped. Every write reaches the file before it returns; the parsed file is
// kept between calls and read again only when the file on disk changed, so
// many reads and writes stay cheap.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/RtlObject.h"

#include <QString>
#include <QStringList>
#include <memory>

class TStringList;

// A name the file gives twice: a section header repeated (Key empty), or a
// key repeated within one section. Lines count from 1.
struct TIniRepeat
{
    QString Section;
    QString Key;
    int FirstLine = 0;
    int RepeatLine = 0;
};

class EIniFileException : public Exception
{
public:
    using Exception::Exception;
};

class TIniFile : public TObject
{
public:
    explicit TIniFile(const QString &fileName);
    ~TIniFile() override;
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    const QString &FileName() const { return m_fileName; }

    // Trimmed, one pair of matching surrounding quotes (' or ") removed; the
    // default when the section or key is missing.
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // The text after the first "=" exactly as stored (no trim, no quote
    // removal); the default when missing.
    QString ReadRawString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Through StrToIntDef, so "$1F" and "0x1F" read as 31 and a bad text as
    // the default.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    // ReadInteger(default as 0/1) != 0: "True" reads as the default.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    // StrToFloat of the text (locale separator); a bad or empty text gives the default.
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;

    // Writes key=value (value as given, no quoting); creates the file and the
    // section when missing. Raises EIniFileException "Unable to write to <file>"
    // when the file cannot be written, and for a value holding a line break,
    // which the format cannot carry.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);  // "1"/"0"

    // The key names of a section in file order (the first of duplicates only).
    QStringList ReadSection(const QString &section) const;
    QStringList ReadSections() const;
    // key=value lines of a section, values as ReadString gives them.
    void ReadSectionValues(const QString &section, TStringList &values) const;
    // A section counts only when it holds at least one key: an empty header
    // left by a removed key is no section.
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // The first name, in file order, that the file gives twice; false when
    // every section and every key of a section is given once. The reads
    // above take the first; this tells a reader that must not guess.
    bool FindRepeat(TIniRepeat &repeat) const;

    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);

private:
    struct Data;
    // Objects on one file share its parsed form, so that each sees the
    // other's writes even within one tick of the file system's clock.
    static std::shared_ptr<Data> sharedData(const QString &fileName);
    void load() const;
    void save();
    int findSection(const QString &section) const;
    int findKey(int sectionLine, const QString &key) const;

    QString m_fileName;
    std::shared_ptr<Data> d;
};
