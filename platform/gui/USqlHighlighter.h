// Colours of the SQL editor: key words, quoted texts, [names] and comments
// of Access SQL. A "/* ... */" comment may run over several lines.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class TSqlHighlighter : public QSyntaxHighlighter
{
public:
    explicit TSqlHighlighter(QTextDocument *document);

    static bool IsKeyword(const QString &word);

protected:
    void highlightBlock(const QString &text) override;

private:
    QTextCharFormat m_keyword;
    QTextCharFormat m_string;
    QTextCharFormat m_name;
    QTextCharFormat m_comment;
    QTextCharFormat m_number;
};
