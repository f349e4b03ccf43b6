/*
 * Holds what a session copies into what, and checks the stored types against each other and
 * against the kinds the process-wide factory knows. A model comes either from a convert type's
 * text, which is split at "To", or from a session file: the section is found by its header first,
 * then the values are loaded from it through Keys(). The checks hang on those keys, and a wrong
 * type raises with the file, section and key named. The copy's shape, one item or many on either
 * side, is then read from the "Set" in the two side types.
 */
#include "convert/UConvertTypeOptions.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "convert/UConvertTypes.h"
#include "convert/USessionKeys.h"
#include "foundation/UFileUtil.h"
#include "foundation/UMyIniFile.h"
#include "foundation/UStringUtil.h"

namespace {
const QString kTo = QStringLiteral("To");

// The session kinds the process-wide factory registers: their convert types,
// and the source and destination types these are made of. Empty without a
// factory or kinds, and then any stored type is taken.
struct TKnownTypes
{
    QStringList Convert;
    QStringList Source;
    QStringList Dest;
};

// Asks the factory anew at each call, so kinds registered later count at the next check. The sides
// are gathered without repeats: "TableToTable" and "TableSetToTable" give the sources "Table" and
// "TableSet", but "Table" only once as destination.
TKnownTypes KnownTypes()
{
    TKnownTypes known;
    if (const TConvertSessionObjectFactory *factory = SessionObjectFactory())
        known.Convert = factory->RegisteredConvertTypes();
    for (const QString &type : std::as_const(known.Convert)) {
        const QString source = TextBefore(type, kTo);
        const QString dest = TextAfter(type, kTo);
        if (!known.Source.contains(source))
            known.Source.append(source);
        if (!known.Dest.contains(dest))
            known.Dest.append(dest);
    }
    return known;
}

// The convert type a file tells: its own ConvertType, else its extension's.
QString ToldConvertType(const TStoredKey &key)
{
    // Read from the file, not from the model being loaded, so the check of a side does not depend
    // on which key was loaded first.
    const QString stored = key.Ini.ReadString(key.Section, QStringLiteral("ConvertType"), QString());
    if (!stored.isEmpty())
        return stored;
    const TConvertSessionObjectFactory *factory = SessionObjectFactory();
    return factory ? factory->GetConvertTypeOfExt(ExtractFileExt(key.FileName)) : QString();
}

// "ConvertType": empty (the extension's) or a registered convert type.
TKeyForm<QString> ConvertTypeKeyForm()
{
    return CheckedKeyForm<QString>(TextKeyForm(), [](const QString &value, const TStoredKey &key) {
        const QStringList accepted = KnownTypes().Convert;
        // Letter case counts here: the list is searched for the exact text.
        if (!value.isEmpty() && !accepted.isEmpty() && !accepted.contains(value))
            RaiseUnknownStoredValue(key.FileName, key.Section, key.Key, value, accepted);
    });
}

// "SourceType" and "DestType": empty, or a registered type that is the part
// of the told convert type before (after) "To". The three keys must tell one
// copy: a similar-tables session whose DestType says "TableSet" would make
// new tables instead of loading its one target.
TKeyForm<QString> SideTypeKeyForm(bool source)
{
    return CheckedKeyForm<QString>(TextKeyForm(), [source](const QString &value, const TStoredKey &key) {
        const TKnownTypes known = KnownTypes();
        // An empty side passes, and Clone() can fill it from ConvertType. Without registered kinds
        // the comparison with the convert type further down is skipped too.
        if (value.isEmpty() || known.Convert.isEmpty())
            return;
        const QStringList &accepted = source ? known.Source : known.Dest;
        if (!accepted.contains(value))
            RaiseUnknownStoredValue(key.FileName, key.Section, key.Key, value, accepted);
        const QString told = ToldConvertType(key);
        const QString expected = source ? TextBefore(told, kTo) : TextAfter(told, kTo);
        // A type can be registered and still be wrong for this session. With ConvertType
        // "TableSetToTable", a DestType of "TableSet" may pass the list above, but the text after
        // "To" is "Table", so it raises. When neither the file nor its extension tells a convert
        // type, there is nothing to compare with and the value stands.
        if (!told.isEmpty() && value != expected)
            RaiseBadStoredValue(key.FileName, key.Section, key.Key, value,
                                QStringLiteral("is none of the values the convert type \"") + told
                                    + QStringLiteral("\" accepts: \"") + expected + QLatin1Char('"'));
    });
}
} // namespace

TConvertTypeOptions::TConvertTypeOptions() = default;
TConvertTypeOptions::~TConvertTypeOptions() = default;

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::CreateFromConvertType(const QString &convertType)
{
    auto options = std::make_unique<TConvertTypeOptions>();
    options->ConvertType = convertType;
    options->SourceType = TextBefore(convertType, kTo);
    options->DestType = TextAfter(convertType, kTo);
    return options;
}

QString TConvertTypeOptions::SniffSection(const QString &fileName)
{
    // The headers in the table below are in lower case, so the text is lowered too; a new entry
    // must keep to that or it will not match.
    const QString text = LowerCase(ReadTextFile(fileName));
    static const struct
    {
        const char *header;
        const char *section;
    } kSections[] = {{"[load]", "Load"},
                     {"[unload]", "Unload"},
                     {"[import]", "Import"},
                     {"[export]", "Export"},
                     {"[convert]", "Convert"}};
    // The opening bracket is part of each header, which keeps "[load]" from matching inside
    // "[unload]".
    for (const auto &s : kSections)
        if (text.contains(QLatin1String(s.header)))
            return QString::fromLatin1(s.section);
    return QString();
}

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::CreateFromSessionFile(const QString &fileName)
{
    const QString section = SniffSection(fileName);
    if (section.isEmpty())
        return nullptr;
    auto options = std::make_unique<TConvertTypeOptions>();
    options->LoadFromFile(fileName, section);
    // This method derives no side from ConvertType, unlike CreateFromConvertType(), so a session
    // with one side left empty gives null.
    if (options->SourceType.isEmpty() || options->DestType.isEmpty())
        return nullptr;
    return options;
}

QString TConvertTypeOptions::GetUnloadDestType(const QString &fileName)
{
    TMyIniFile ini(ExpandFileName(fileName));
    const QString section = QStringLiteral("Unload");
    QString type = ini.ReadString(section, QStringLiteral("DestType"), QString());
    // With DestType "SelectFile" and FileType "csv" the type becomes "csv" here and "Txt" below.
    // "SelectFile" must match in exact case, while the CSV test ignores case and also applies to a
    // type taken from DestType.
    if (type.isEmpty() || type == QStringLiteral("SelectFile"))
        type = ini.ReadString(section, QStringLiteral("FileType"), QString());
    if (UpperCase(type) == QStringLiteral("CSV"))
        return QStringLiteral("Txt");
    return type;
}

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::Clone() const
{
    auto copy = std::make_unique<TConvertTypeOptions>();
    copy->ConvertType = ConvertType;
    // A side that is set wins over the one ConvertType implies, so the copy can have sides that
    // are empty in the original.
    copy->SourceType = SourceType.isEmpty() ? TextBefore(ConvertType, kTo) : SourceType;
    copy->DestType = DestType.isEmpty() ? TextAfter(ConvertType, kTo) : DestType;
    copy->SourceStoreType = SourceStoreType;
    return copy;
}

// At most one of the three shape tests is true. A single source with a set destination, such as
// "Table" to "TableSet", makes all three false, so callers can't take a false from two of them as
// a yes for the third. An empty type counts as a single item.
bool TConvertTypeOptions::Is1To1() const
{
    return !IsSetType(SourceType) && !IsSetType(DestType);
}

bool TConvertTypeOptions::IsNTo1() const
{
    return IsSetType(SourceType) && !IsSetType(DestType);
}

bool TConvertTypeOptions::IsNToN() const
{
    return IsSetType(SourceType) && IsSetType(DestType);
}

QString TConvertTypeOptions::GetText() const
{
    return QStringLiteral("ConvertType: %1, SourceType: %2, DestType: %3, SourceStoreType: %4")
        .arg(ConvertType, SourceType, DestType, SourceStoreType);
}

const TSessionKeys<TConvertTypeOptions> &TConvertTypeOptions::Keys()
{
    using T = TConvertTypeOptions;
    // These names are the keys as they stand in session files; after renaming one here, values
    // stored under the old name are no longer found.
    static const TSessionKeys<T> keys = TSessionKeys<T>()
                                            .Key(QStringLiteral("ConvertType"), &T::ConvertType, ConvertTypeKeyForm())
                                            .Key(QStringLiteral("SourceType"), &T::SourceType, SideTypeKeyForm(true))
                                            .Key(QStringLiteral("DestType"), &T::DestType, SideTypeKeyForm(false))
                                            .Key(QStringLiteral("SourceStoreType"), &T::SourceStoreType, TextKeyForm());
    return keys;
}
