/*
 * Colours SQL one text block at a time: key words first, then the quoted parts over them.
 */
#include "USqlHighlighter.h"

#include <QFont>

// The \b bounds keep key from matching inside keyword. A doubled quote needs no case of its own:
// 'it''s' gives two adjacent matches, 'it' and 's'.
TSqlHighlighter::TSqlHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
    , m_keywords(QStringLiteral("\\b(create|table|index|unique|primary|key|not|null|default|constraint|on|"
                                "drop|select|from|where|references|alter|add)\\b"),
                 QRegularExpression::CaseInsensitiveOption)
    , m_quoted(QStringLiteral("\\[[^\\]]*\\]|'[^']*'|\"[^\"]*\""))
{
    m_keywordFormat.setFontWeight(QFont::Bold);
    m_keywordFormat.setForeground(Qt::darkBlue);
    m_quotedFormat.setForeground(Qt::darkRed);
}

void TSqlHighlighter::highlightBlock(const QString &text)
{
    for (auto it = m_keywords.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        setFormat(int(m.capturedStart()), int(m.capturedLength()), m_keywordFormat);
    }
    // Names and literals last: a key word inside them is not a key word.
    for (auto it = m_quoted.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // Replaces the whole earlier format, so primary in [primary key] loses its bold as well.
        setFormat(int(m.capturedStart()), int(m.capturedLength()), m_quotedFormat);
    }
}
