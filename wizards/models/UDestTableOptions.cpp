/*
 * Maps a table destination's settings to session keys, with most of the work in the load type,
 * which is a word in memory and a number in the file. The position in LoadTypes() is that number,
 * and StoredLoadType turns an empty word into Replace before it is written or compared. The same
 * two helpers decide whether LoadType and UpdateKey are written at all.
 */
#include "wizards/models/UDestTableOptions.h"

#include "wizards/models/USessionNameCheck.h"

namespace {
// The order is part of the file format: Append is 0, Replace 1, Update 2, Upsert 3. Reordering
// would change what saved sessions mean, so a new type belongs at the end.
const QStringList &LoadTypes()
{
    static const QStringList types = {QStringLiteral("Append"), QStringLiteral("Replace"), QStringLiteral("Update"),
                                      QStringLiteral("Upsert")};
    return types;
}

// The encodings the SQL file writer knows (spelled as it compares them).
const QStringList &SqlFileEncodings()
{
    static const QStringList names = {QStringLiteral("ANSI"), QStringLiteral("UTF-8"), QStringLiteral("UTF-8 + BOM"),
                                      QStringLiteral("Unicode"), QStringLiteral("Unicode Big Endian")};
    return names;
}
} // namespace

TDestTableOptions::~TDestTableOptions() = default;

int TDestTableOptions::NumberOfLoadType(const QString &loadType)
{
    // The match is exact, so "replace" gives -1 just as "Struct Only" does.
    return int(LoadTypes().indexOf(loadType));
}

bool TDestTableOptions::NeedsUpdateKey(const QString &loadType)
{
    return loadType == QLatin1String("Update") || loadType == QLatin1String("Upsert");
}

QString TDestTableOptions::StoredLoadType(const QString &loadType)
{
    return loadType.isEmpty() ? QStringLiteral("Replace") : loadType;
}

namespace {
// Stored as its number; the word is read too, since a hand-written session
// naturally says "Replace". A load type without a number ("Struct Only") is
// not written at all.
TKeyForm<QString> LoadTypeKeyForm()
{
    // Ends up with eight forms, the numbers first and then the words, for example {"1", "Replace"}
    // and {"Replace", "Replace"}.
    QList<TStoredForm> forms;
    for (int i = 0; i < LoadTypes().size(); ++i)
        forms.append({QString::number(i), LoadTypes().at(i)});
    for (const QString &word : LoadTypes())
        forms.append({word, word});
    // The default applies to a session without the key, which loads as Append; an empty word in
    // memory is a different case and counts as Replace.
    TKeyForm<QString> form = ChoiceKeyForm(forms, LoadTypes().at(0));
    // Writes the number in place of the word: an empty load type gives "1". A type without a
    // number would give "-1", which HasLoadTypeNumber keeps out of the file.
    form.Write = [](const QString &loadType) {
        return QString::number(TDestTableOptions::NumberOfLoadType(TDestTableOptions::StoredLoadType(loadType)));
    };
    // Empty and "Replace" must compare equal, because both are written as "1".
    form.Same = [](const QString &a, const QString &b) {
        return TDestTableOptions::StoredLoadType(a) == TDestTableOptions::StoredLoadType(b);
    };
    return form;
}

bool HasLoadTypeNumber(const TDestTableOptions &options)
{
    return TDestTableOptions::NumberOfLoadType(TDestTableOptions::StoredLoadType(options.LoadType)) >= 0;
}

QList<TStoredForm> SqlFileEncodingForms()
{
    QList<TStoredForm> forms;
    for (const QString &name : SqlFileEncodings())
        forms.append({name, name});
    return forms;
}
} // namespace

const TSessionKeys<TDestTableOptions> &TDestTableOptions::Keys()
{
    using T = TDestTableOptions;
    // Each SavedWhen belongs to the key declared just before it, so the order of this chain
    // matters.
    static const TSessionKeys<T> keys =
        TSessionKeys<T>()
            .Key(QStringLiteral("DestTable"), &T::TableName,
                 NameCheckedKeyForm(RenamedTextKeyForm(QStringLiteral("Table")), QStringLiteral("target table")))
            .Key(QStringLiteral("LoadType"), &T::LoadType, LoadTypeKeyForm())
            .SavedWhen(&HasLoadTypeNumber)
            .Key(QStringLiteral("UpdateKey"), &T::UpdateKey,
                 NameCheckedKeyForm(TextKeyForm(), QStringLiteral("update key")))
            .SavedWhen([](const T &options) {
                return HasLoadTypeNumber(options) && NeedsUpdateKey(StoredLoadType(options.LoadType));
            })
            .Key(QStringLiteral("SaveToSqlFile"), &T::SqlFileName, TextKeyForm())
            .Key(QStringLiteral("SqlToSqlEncoding"), &T::SqlFileEncoding,
                 ChoiceKeyForm(SqlFileEncodingForms(), QString()));
    return keys;
}
