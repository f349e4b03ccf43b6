/*
 * Refuses table and column names from a session file when they hold a square bracket.
 * CheckSessionName does the test and builds the message; the list check and the key form both go
 * through it, so a refusal reads the same whichever way a name arrives.
 */
#include "wizards/models/USessionNameCheck.h"

#include "platform/rtl/Exception.h"
#include "convert/UDataConvertModel.h"

bool HasNameBracket(const QString &name)
{
    return name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']'));
}

void CheckSessionName(const QString &name, const QString &what, const QString &key, const QString &fileName)
{
    if (!HasNameBracket(name))
        return;
    throw Exception(QStringLiteral("The session file \"") + fileName + QStringLiteral("\" names the ") + what
                    + QStringLiteral(" \"") + ValueForMessage(name) + QStringLiteral("\" in \"") + key
                    + QStringLiteral("\": a table or column name can not contain \"[\" or \"]\"."));
}

TKeyForm<QString> NameCheckedKeyForm(TKeyForm<QString> form, const QString &what)
{
    // The lambda copies the role text, because the returned form lives on in static key tables
    // after this call ends.
    return CheckedKeyForm<QString>(std::move(form), [what](const QString &name, const TStoredKey &key) {
        CheckSessionName(name, what, key.Key, key.FileName);
    });
}

void CheckSessionNames(const QStringList &names, const QString &what, const QString &key, const QString &fileName)
{
    for (const QString &name : names)
        CheckSessionName(name, what, key, fileName);
}
