/*
 * Turns a caption into its shown text or its spoken name: mnemonic marks come off first, then line
 * breaks become blanks.
 */
#include "platform/gui/UCaptions.h"

QString PlainCaption(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 >= caption.size())
                break;
            ++i;  // the marked letter, or the second "&" of a plain one
        }
        plain += caption.at(i);
    }
    return plain;
}

QString AccessibleCaption(const QString &caption)
{
    return AccessibleText(PlainCaption(caption));
}

QString AccessibleText(const QString &text)
{
    QString name = text;
    // The pair goes first, so that "\r\n" gives one blank and not two.
    name.replace(QLatin1String("\r\n"), QLatin1String(" "));
    name.replace(QLatin1Char('\r'), QLatin1Char(' '));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name.trimmed();
}
