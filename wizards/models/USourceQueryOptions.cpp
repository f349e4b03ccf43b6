/*
 * Keeps a query's SQL in a session file as a single line and restores its line breaks on loading.
 * The text is not restored byte for byte: a lone LF or CR comes back as CR LF.
 */
#include "wizards/models/USourceQueryOptions.h"

#include "platform/rtl/SysUtils.h"

namespace {
const QString kBreak = QStringLiteral("{<br>}");
const QString kKey = QStringLiteral("Sql");
} // namespace

TSourceQueryOptions::~TSourceQueryOptions() = default;

QString TSourceQueryOptions::EncodeLineBreaks(const QString &sql)
{
    QString text = sql;
    // The pair must go first. Otherwise "a\r\nb" would turn into two markers and gain an empty
    // line on loading.
    text.replace(QStringLiteral("\r\n"), kBreak);
    text.replace(QLatin1Char('\r'), kBreak);
    text.replace(QLatin1Char('\n'), kBreak);
    return text;
}

QString TSourceQueryOptions::DecodeLineBreaks(const QString &text)
{
    QString sql = text;
    return sql.replace(kBreak, QStringLiteral("\r\n"));
}

const TSessionKeys<TSourceQueryOptions> &TSourceQueryOptions::Keys()
{
    using T = TSourceQueryOptions;
    static const TSessionKeys<T> keys = TSessionKeys<T>().Key(
        kKey, &T::Sql,
        TKeyForm<QString>{&EncodeLineBreaks,
                          [](const TStoredKey &key, const QString &) { return DecodeLineBreaks(key.Text()); },
                          [](const QString &a, const QString &b) { return Trim(a) == Trim(b); }});
    return keys;
}
