// A text handed from a row read to a parameter as the file keeps it.
#pragma once

#include <QByteArray>
#include <QMetaType>

// A text as the file keeps it (valid UTF-8), handed from a row read to a
// parameter without being decoded and encoded again. As a QString
// (QVariant::toString) it is the decoded text.
struct TStoredText
{
    QByteArray Utf8;
};
Q_DECLARE_METATYPE(TStoredText)
