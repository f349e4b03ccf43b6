// Text helpers many units share: splitting by one separator character,
// dequoting, the text around a separator, padding and cutting.
// Lengths and counts are in UTF-16 code units.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TStringList;

// The line break of the texts the program writes (messages, SQL, logs, the
// files of other programs): CR LF.
inline const QString CRLF = QStringLiteral("\r\n");

// Trims the whole text (not the pieces), then splits at every separator; the
// rest after the last separator is always added, so "" gives one empty item
// and "a," gives "a" and "".
void SplitText(const QString &text, QChar separator, TStringList &list);
QStringList SplitText(const QString &text, QChar separator);

// 1. A text beginning with the quote loses its quotes up to the matching
//    closing quote (doubled quotes inside become one, text after the closing
//    quote is dropped; without a closing quote nothing changes);
// 2. a text then beginning but not ending with the quote loses its first
//    character; 3. one ending but not beginning with it loses its last;
// 4. a text of exactly two quotes becomes empty.
QString DequoteText(const QString &text, QChar quote);

// Two upper-case hex digits per byte.
QString BytesToHexText(const QByteArray &bytes);

// The text after / before the first separator; "" when it does not occur.
QString TextAfter(const QString &text, const QString &separator);
QString TextBefore(const QString &text, const QString &separator);
QString TextBetween(const QString &text, const QString &first, const QString &second);

QString PadLeftText(const QString &text, int width, QChar fill);
// Every CR and every LF becomes one blank.
QString LineBreaksToBlanks(const QString &text);
QString RightText(const QString &text, int count);
// The text without its last `count` characters ("" when it is shorter).
QString DropRightText(const QString &text, int count);
QString RemoveTrailingChar(const QString &text, QChar c);
