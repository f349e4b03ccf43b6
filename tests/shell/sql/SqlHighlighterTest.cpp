// The SQL editor's colours: key words, quoted texts, [names] and comments,
// a block comment running over lines; the editor's fixed-pitch font.
#include "tests/support/QtPrinters.h"
#include "shell/sql/USqlForm.h"
#include "platform/gui/USqlHighlighter.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// The format kind at a position of a block: "keyword", "string", "name",
// "comment" or "" (identified by the highlighter's distinct colours).
QString kindAt(const QTextBlock &block, int position)
{
    // A syntax highlighter puts its formats on the block's layout and leaves the document's own
    // character formats alone, so this is where they have to be read.
    for (const QTextLayout::FormatRange &r : block.layout()->formats()) {
        // A range excludes its end: start 7 with length 15 covers positions 7 to 21.
        if (position < r.start || position >= r.start + r.length)
            continue;
        if (r.format.fontItalic())
            return QStringLiteral("comment");
        if (r.format.fontWeight() == QFont::Bold)
            return QStringLiteral("keyword");
        if (r.format.foreground().color() == QColor(160, 0, 160))
            return QStringLiteral("string");
        if (r.format.foreground().color() == QColor(0, 110, 110))
            return QStringLiteral("name");
        // Formatted, but in none of the known styles; kept apart from the empty result, which
        // means no format at all.
        return QStringLiteral("other");
    }
    return QString();
}

TEST(SqlHighlighter, ColoursWordsTextsNamesAndComments)
{
    QTextDocument document;
    TSqlHighlighter highlighter(&document);
    // The doubled quote must not end the text, or the -- after it would start a comment. The two
    // line breaks give three blocks, with the block comment lying over the last two.
    document.setPlainText(QStringLiteral("SELECT [Order Details].x, 'it''s -- no comment' from t -- note\n"
                                         "/* one\nselect two */ where"));
    // The first highlighting is otherwise put off to the event loop, which does not run here.
    highlighter.rehighlight();
    const QTextBlock first = document.firstBlock();
    const QString text = first.text();
    EXPECT_EQ(kindAt(first, 0), QStringLiteral("keyword"));
    EXPECT_EQ(kindAt(first, int(text.indexOf(QStringLiteral("Details")))), QStringLiteral("name"));
    EXPECT_EQ(kindAt(first, int(text.indexOf(QStringLiteral("no comment")))), QStringLiteral("string"));
    EXPECT_EQ(kindAt(first, int(text.indexOf(QStringLiteral("from")))), QStringLiteral("keyword"));
    // The search includes the blanks to find the lone t, and adding 1 steps over the first of
    // them.
    EXPECT_EQ(kindAt(first, int(text.indexOf(QStringLiteral(" t ")) + 1)), QString());
    EXPECT_EQ(kindAt(first, int(text.indexOf(QStringLiteral("note")))), QStringLiteral("comment"));
    const QTextBlock second = first.next();
    const QTextBlock third = second.next();
    // The comment opened in this block has to be carried into the next one, where no opening mark
    // stands.
    EXPECT_EQ(kindAt(second, 3), QStringLiteral("comment"));
    EXPECT_EQ(kindAt(third, 0), QStringLiteral("comment"));  // "select" inside the comment
    EXPECT_EQ(kindAt(third, int(third.text().indexOf(QStringLiteral("where")))), QStringLiteral("keyword"));
}

TEST(SqlHighlighter, TheEditorUsesTheSystemFixedPitchFont)
{
    // No connection is passed; the editor's font does not depend on one.
    auto form = TSqlForm::Create(nullptr);
    const auto *editor = form->findChild<QPlainTextEdit *>(QStringLiteral("edtSql"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

} // namespace
