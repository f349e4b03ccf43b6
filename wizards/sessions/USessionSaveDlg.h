// The dialog that asks where a session is saved: a bare name goes into the
// "Tarnwick" folder of the user's documents, a name without extension gets
// the session kind's, and the file must exist or be creatable before the
// dialog closes. "Save && Make Batch File" saves and asks for a batch file
// afterwards.
#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class TFileNameEdit;

namespace Ui {
class SessionSaveDlg;
}

class TSessionSaveDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TSessionSaveDlg(QWidget *parent = nullptr);
    ~TSessionSaveDlg() override;

    // Shows itself modally; true when a file was chosen to save into.
    bool Execute();

    // The edit's file name, the filter in the session kind's "desc|mask"
    // form and the extension given to a name without one.
    void SetFile(const QString &fileName, const QString &filter, const QString &defaultExt);
    QString FileName() const;
    void SetDescription(const QString &text);

    bool Saved = false;
    bool BatchChosen = false;

private:
    void SaveClicked();
    void BatchClicked();
    bool CheckFile();
    void Refuse(const QString &message);

    std::unique_ptr<Ui::SessionSaveDlg> ui;
    QString FDefaultExt;
};

// "desc|mask|desc|mask" as Qt's "desc (mask);;desc (mask)"; a mask list
// separated by ";" becomes one separated by blanks.
QString QtFilterOf(const QString &pipeFilter);
