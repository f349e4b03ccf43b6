// The program's own viewer of a written data file: a modal window titled with
// the path, the file's text in a read-only editor, highlighted by the file's
// extension (XML, JSON, SQL, INI, batch files).
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QSyntaxHighlighter;

class TFileViewerForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFileViewerForm(QWidget *parent = nullptr);
    ~TFileViewerForm() override;

    // Loads the file; a file that cannot be read raises with its name.
    void LoadFile(const QString &fileName);
    QPlainTextEdit *Editor() const { return FEditor; }
    // "xml", "javascript", "sql", "ini", "batch", or "" for none.
    QString HighlighterName() const { return FHighlighterName; }
    static QString HighlighterNameFor(const QString &fileName);

private:
    QPlainTextEdit *FEditor;
    QSyntaxHighlighter *FHighlighter = nullptr;
    QString FHighlighterName;
};

#include <functional>

// Shows the file in the viewer, modally.
void ShowFileViewer(const QString &fileName);
// Replaces the modal loop of the viewer (tests look at the loaded form
// instead); nullptr restores it.
void SetFileViewerExec(std::function<int(TFileViewerForm &)> exec);
// Hands the file to the desktop's program for its kind.
void OpenFileWithDesktop(const QString &fileName);
