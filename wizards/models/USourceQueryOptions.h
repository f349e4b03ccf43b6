// The SQL text of a query source. It is kept under "Sql" with every line
// break encoded as "{<br>}" (an INI value is one line) and restored as CR LF.
#pragma once

#include "convert/USessionKeys.h"

#include <QString>

class TSourceQueryOptions : public TSessionKeyModel<TSourceQueryOptions>
{
public:
    ~TSourceQueryOptions() override;

    // The session keys, each declared once; saving, loading and comparing
    // follow them.
    // A missing key gives the empty text; two texts are equal when they are
    // equal after trimming (line breaks included).
    static const TSessionKeys<TSourceQueryOptions> &Keys();

    // Every "\r\n", "\r" and "\n" becomes "{<br>}".
    static QString EncodeLineBreaks(const QString &sql);
    // Every "{<br>}" becomes "\r\n".
    static QString DecodeLineBreaks(const QString &text);

    QString Sql;
};
