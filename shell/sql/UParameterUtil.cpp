/*
 * Cuts a line into blank-separated parameters with one scanner that moves a caller's position
 * along; counting and indexing both rerun it from the start and take an empty result as the end.
 */
#include "shell/sql/UParameterUtil.h"

namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

} // namespace

QString NextParam(const QString &text, int &pos)
{
    const int n = int(text.size());
    int i = pos < 0 ? 0 : pos;
    for (;;) {
        while (i < n && isBlank(text[i]))
            ++i;
        if (i + 1 < n && text[i] == QLatin1Char('"') && text[i + 1] == QLatin1Char('"')) {
            i += 2;
            continue;
        }
        break;
    }
    QString param;
    bool quoted = false;
    // Each quote only flips the state, so a"b c"d e gives ab cd and leaves pos on the blank before
    // e.
    while (i < n && (quoted || !isBlank(text[i]))) {
        if (text[i] == QLatin1Char('"'))
            quoted = !quoted;
        else
            param += text[i];
        ++i;
    }
    pos = i;
    return param;
}

int ParamCount(const QString &text)
{
    int pos = 0;
    NextParam(text, pos);
    int count = 0;
    while (!NextParam(text, pos).isEmpty())
        ++count;
    return count;
}

QString GetParam(const QString &text, int index)
{
    int pos = 0;
    QString param;
    for (int k = 0; k <= index; ++k) {
        param = NextParam(text, pos);
        if (param.isEmpty())
            return QString();
    }
    return param;
}
