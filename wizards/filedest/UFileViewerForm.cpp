/*
 * Shows a text file in a modal dialog with simple colouring, or hands it to the desktop. The file
 * name's extension picks a highlighter name, the name picks a list of regular-expression rules,
 * and a highlighter attached to the editor's document applies them line by line. The modal loop
 * can be swapped through one shared function object, which ShowFileViewer consults on each call.
 */
#include "wizards/filedest/UFileViewerForm.h"

#include "foundation/UFileUtil.h"
#include "platform/gui/ShellOpen.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QVBoxLayout>

namespace {

// Rules of one kind of text: each pattern colours what it matches.
class TRuleHighlighter : public QSyntaxHighlighter
{
public:
    struct TRule
    {
        QRegularExpression Pattern;
        QTextCharFormat Format;
    };

    TRuleHighlighter(QTextDocument *document, QList<TRule> rules)
        : QSyntaxHighlighter(document), FRules(std::move(rules))
    {
    }

protected:
    // Later rules win, because setFormat replaces what an earlier rule set on the same characters.
    // In the SQL line "-- select" the keyword is first coloured blue and then turns grey with the
    // whole comment. Each call gets one line and keeps no state, so a pattern has to match within
    // a single line.
    void highlightBlock(const QString &text) override
    {
        for (const TRule &rule : FRules) {
            auto it = rule.Pattern.globalMatch(text);
            while (it.hasNext()) {
                const auto match = it.next();
                setFormat(int(match.capturedStart()), int(match.capturedLength()), rule.Format);
            }
        }
    }

private:
    QList<TRule> FRules;
};

QTextCharFormat Colour(Qt::GlobalColor colour, bool bold = false)
{
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold)
        format.setFontWeight(QFont::Bold);
    return format;
}

// The names are those HighlighterNameFor returns, and the two must stay in step; an unknown name
// gives an empty list. The order within a list matters: strings and comments come after keywords
// and numbers, so a number inside a quoted JSON string ends up green.
QList<TRuleHighlighter::TRule> RulesFor(const QString &name)
{
    using R = QRegularExpression;
    const auto ci = R::CaseInsensitiveOption;
    if (name == QLatin1String("xml"))
        return {{R(QStringLiteral("</?[\\w:.-]+|/?>")), Colour(Qt::darkBlue, true)},
                {R(QStringLiteral("\\b[\\w:.-]+(?==)")), Colour(Qt::darkRed)},
                {R(QStringLiteral("\"[^\"]*\"")), Colour(Qt::darkGreen)},
                {R(QStringLiteral("<!--.*-->")), Colour(Qt::gray)}};
    if (name == QLatin1String("javascript"))
        return {{R(QStringLiteral("\\b(true|false|null|function|var|let|const|return)\\b")), Colour(Qt::darkBlue, true)},
                {R(QStringLiteral("-?\\b\\d+(\\.\\d+)?([eE][+-]?\\d+)?\\b")), Colour(Qt::darkMagenta)},
                {R(QStringLiteral("\"(\\\\.|[^\"\\\\])*\"")), Colour(Qt::darkGreen)}};
    if (name == QLatin1String("sql"))
        return {{R(QStringLiteral("\\b(select|insert|into|values|update|delete|from|where|create|table|drop|and|or|not|null|set)\\b"), ci),
                 Colour(Qt::darkBlue, true)},
                {R(QStringLiteral("'([^']|'')*'")), Colour(Qt::darkGreen)},
                {R(QStringLiteral("--.*$")), Colour(Qt::gray)}};
    if (name == QLatin1String("ini"))
        return {{R(QStringLiteral("^\\s*\\[.*\\]")), Colour(Qt::darkBlue, true)},
                {R(QStringLiteral("^[^=;\\[]+(?==)")), Colour(Qt::darkRed)},
                {R(QStringLiteral("^\\s*;.*$")), Colour(Qt::gray)}};
    if (name == QLatin1String("batch"))
        return {{R(QStringLiteral("\\b(echo|set|if|else|goto|call|exit|for|in|do|rem)\\b"), ci), Colour(Qt::darkBlue, true)},
                {R(QStringLiteral("%[^%\\s]+%")), Colour(Qt::darkMagenta)},
                {R(QStringLiteral("^\\s*(rem\\b|::).*$"), ci), Colour(Qt::gray)}};
    return {};
}

} // namespace

TFileViewerForm::TFileViewerForm(QWidget *parent) : QDialog(parent), FEditor(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("FileViewerForm"));
    setWindowTitle(QStringLiteral("File"));
    FEditor->setObjectName(QStringLiteral("edtFileContent"));
    FEditor->setAccessibleName(QStringLiteral("File content"));
    FEditor->setReadOnly(true);
    FEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FEditor);
    resize(640, 480);
}

TFileViewerForm::~TFileViewerForm() = default;

// Only the part after the last dot counts, in any letter case: "Data.JSON" gives "javascript",
// while "dump.sql.bak" gives an empty name.
QString TFileViewerForm::HighlighterNameFor(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("xml"))
        return QStringLiteral("xml");
    if (ext == QLatin1String("json"))
        return QStringLiteral("javascript");
    if (ext == QLatin1String("sql"))
        return QStringLiteral("sql");
    if (ext == QLatin1String("ini"))
        return QStringLiteral("ini");
    if (ext == QLatin1String("bat"))
        return QStringLiteral("batch");
    return QString();
}

void TFileViewerForm::LoadFile(const QString &fileName)
{
    setWindowTitle(fileName);
    // The old highlighter goes before the new text is set, so its rules never run over it. The
    // pointer is cleared because a file without rules gets no new highlighter, and the next load
    // would otherwise delete the old one twice.
    delete FHighlighter;
    FHighlighter = nullptr;
    FEditor->setPlainText(ReadTextFile(fileName));
    FHighlighterName = HighlighterNameFor(fileName);
    if (!FHighlighterName.isEmpty())
        FHighlighter = new TRuleHighlighter(FEditor->document(), RulesFor(FHighlighterName));
}

namespace {
// Returned by reference so that SetFileViewerExec can assign to it; an empty function means the
// normal modal loop.
std::function<int(TFileViewerForm &)> &ViewerExec()
{
    static std::function<int(TFileViewerForm &)> exec;
    return exec;
}
} // namespace

void SetFileViewerExec(std::function<int(TFileViewerForm &)> exec)
{
    ViewerExec() = std::move(exec);
}

void ShowFileViewer(const QString &fileName)
{
    // Loading comes before the window is shown, so a file that cannot be read raises without a
    // dialog appearing.
    TFileViewerForm form;
    form.LoadFile(fileName);
    if (ViewerExec())
        ViewerExec()(form);
    else
        form.exec();
}

void OpenFileWithDesktop(const QString &fileName)
{
    ShellOpen(fileName);
}
