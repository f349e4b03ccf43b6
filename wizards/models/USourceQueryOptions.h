// The SQL text of a query source. It is kept under "Sql" with every line
// break encoded as "{<br>}" (an INI value is one line) and restored as CR LF.
#pragma once

#include "convert/UDataConvertModel.h"

#include <QString>

class TSourceQueryOptions : public TDataConvertModel
{
public:
    ~TSourceQueryOptions() override;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    // A missing key gives the empty text.
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    // Equal when both texts are equal after trimming (line breaks included).
    bool IsEqual(const TDataConvertModel *other) const override;

    // Every "\r\n", "\r" and "\n" becomes "{<br>}".
    static QString EncodeLineBreaks(const QString &sql);
    // Every "{<br>}" becomes "\r\n".
    static QString DecodeLineBreaks(const QString &text);

    QString Sql;
};
