/*
 * Converts the chosen source tables between a string list and one comma-delimited session value.
 * Saving writes a single key, while loading tries the current key and then the older ones until
 * one yields names. The names found are checked for brackets, and an empty choice is refused, so a
 * load that succeeds leaves at least one entry.
 */
#include "wizards/models/USourceItemsOptions.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "wizards/models/UItemMapItem.h"
#include "wizards/models/USessionNameCheck.h"

QString CommaListText(const QStringList &names)
{
    TStringList list(names);
    return list.CommaText();
}

QStringList ReadCommaList(const QString &text)
{
    TStringList list;
    list.SetCommaText(text);
    return list.ToStringList();
}

QStringList ReadCommaListKey(const TIniFile &ini, const QString &sectionName, const QString &key)
{
    // The default is an empty string, so a missing key and a blank one both come back as an empty
    // list.
    return ReadCommaList(Trim(ini.ReadRawString(sectionName, key, QString())));
}

TSourceItemsOptions::~TSourceItemsOptions() = default;

namespace {
// "SelectedItems"; for older files "Tables", "Collections", or the included
// rows of "TableMaps".
QStringList ReadChosenItems(const TStoredKey &stored, const QStringList &)
{
    const TIniFile &ini = stored.Ini;
    const QString &fileName = stored.FileName;
    const QString &sectionName = stored.Section;
    QString key;
    QStringList names;
    for (const QString &candidate :
         {QStringLiteral("SelectedItems"), QStringLiteral("Tables"), QStringLiteral("Collections")}) {
        names = ReadCommaListKey(ini, sectionName, candidate);
        // Remembers which key supplied the names, for the bracket check at the end. With an empty
        // SelectedItems and Tables holding a,b the loop stops at Tables, and Collections is not
        // looked at.
        key = candidate;
        if (!names.isEmpty())
            break;
    }
    if (names.isEmpty()) {
        key = QStringLiteral("TableMaps");
        const QString text = ini.ReadString(sectionName, key, QString());
        if (!Trim(text).isEmpty()) {
            try {
                // Rows that are not included are skipped. When no row is included the list stays
                // empty and the refusal below applies.
                for (const TItemMapItem &item : TItemMapItem::ParseList(text, 2))
                    if (item.Include)
                        names << item.SourceItemName;
            } catch (const std::exception &e) {
                // A parse failure is raised again with the file, section and key, which the parser
                // is not given.
                RaiseBadStoredValue(fileName, sectionName, key, text,
                                    QStringLiteral("cannot be read: ") + ExceptionMessage(e));
            }
        }
    }
    // A session that chooses nothing would copy nothing and report success;
    // the pages never save one.
    if (names.isEmpty())
        RaiseBadStoredValue(fileName, sectionName, QStringLiteral("SelectedItems"),
                            ini.ReadString(sectionName, QStringLiteral("SelectedItems"), QString()),
                            QStringLiteral("chooses no table to copy, and neither do Tables, Collections or TableMaps"));
    CheckSessionNames(names, QStringLiteral("source table"), key, fileName);
    return names;
}
} // namespace

const TSessionKeys<TSourceItemsOptions> &TSourceItemsOptions::Keys()
{
    using T = TSourceItemsOptions;
    static const TSessionKeys<T> keys = TSessionKeys<T>().Key(QStringLiteral("SelectedItems"), &T::Items,
                                                               TKeyForm<QStringList>{&CommaListText, &ReadChosenItems});
    return keys;
}
