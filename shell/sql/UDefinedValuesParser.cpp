/*
 * Works on a list of SQL lines owned by the caller. ParseDefines must run before Substitute, which
 * changes the lines in place and does nothing when no values were collected. ExecutableText then
 * leaves out the definition lines without touching the list.
 */
#include "shell/sql/UDefinedValuesParser.h"

#include "platform/gui/DialogServices.h"
#include "shell/sql/UParameterUtil.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &definitionPattern()
{
    static const QRegularExpression re(QStringLiteral("DEFINE.*"));
    return re;
}

// "|" is a literal character of the name, and \w stays ASCII.
const QRegularExpression &referencePattern()
{
    static const QRegularExpression re(QStringLiteral("&&([\\d|\\w]+)"));
    return re;
}

} // namespace

TDefinedValuesParser::TDefinedValuesParser(QStringList *sqlLines) : FSqlLines(sqlLines)
{
}

void TDefinedValuesParser::ParseDefines()
{
    // Starting afresh lets a definition removed from the editor disappear.
    FDefinedValues.Clear();
    for (const QString &line : *FSqlLines) {
        auto matches = definitionPattern().globalMatch(line);
        while (matches.hasNext()) {
            QString definition = matches.next().captured(0);
            // Closing up the blanks keeps a definition in one parameter: "DEFINE a = 1" becomes
            // "DEFINE a=1", whose parameter 1 is "a=1".
            definition.replace(QStringLiteral(" ="), QStringLiteral("="));
            definition.replace(QStringLiteral("= "), QStringLiteral("="));
            const int count = ParamCount(definition);
            for (int i = 1; i <= count; ++i)
                FDefinedValues.Add(GetParam(definition, i));
        }
    }
}

void TDefinedValuesParser::Substitute()
{
    if (FDefinedValues.Count() == 0)
        return;
    for (QString &line : *FSqlLines) {
        QString out;
        qsizetype from = 0;
        auto matches = referencePattern().globalMatch(line);
        while (matches.hasNext()) {
            const QRegularExpressionMatch m = matches.next();
            const int at = FDefinedValues.IndexOfName(m.captured(1));
            // An undefined reference leaves "from" where it was, so its text is copied with the
            // next piece. With only a=1 defined, "&&a+&&b" gives "1", then "+&&b".
            if (at < 0)
                continue;
            out += line.mid(from, m.capturedStart(0) - from);
            out += FDefinedValues.ValueFromIndex(at);
            from = m.capturedEnd(0);
        }
        // Zero means nothing was replaced, since a match ends past its start; the line stays as it
        // is.
        if (from > 0) {
            out += line.mid(from);
            line = out;
        }
    }
}

bool TDefinedValuesParser::IsDefineLine(const QString &line)
{
    const QString t = line.trimmed();
    // The seventh character must be a blank or control character, so "DEFINED" is no definition.
    // Case matters.
    return t.startsWith(QLatin1String("DEFINE")) && (t.size() == 6 || t[6].unicode() <= 32);
}

QString TDefinedValuesParser::ExecutableText() const
{
    QStringList kept;
    for (const QString &line : *FSqlLines)
        if (!IsDefineLine(line))
            kept << line;
    return kept.join(QLatin1Char('\n'));
}

bool TDefinedValuesParser::PromptValue(const QString &name, QString &value, QWidget *parent) const
{
    value.clear();
    return InputQuery(QStringLiteral("Set Value"), QStringLiteral("Enter value for \"") + name + QLatin1Char('"'),
                      value, parent);
}
