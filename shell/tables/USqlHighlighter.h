// A small SQL highlighter for the read-only statement views of the table
// dialogs: key words in bold, quoted names and string literals coloured.
#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class TSqlHighlighter : public QSyntaxHighlighter
{
public:
    explicit TSqlHighlighter(QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;

private:
    QRegularExpression m_keywords;
    QRegularExpression m_quoted;
    QTextCharFormat m_keywordFormat;
    QTextCharFormat m_quotedFormat;
};
