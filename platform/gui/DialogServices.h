// Every modal question, message, text prompt and file dialog the windows show
// goes through one replaceable service, so that a test scripts the user's
// answer and records the text instead of blocking on a modal box. The calls
// are MessageDlg, ShowMessage, InputQuery and the common file dialogs, with
// the buttons and answers numbered as below.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a message box, combined with "|".
enum TMsgDlgBtn : unsigned {
    mbYes = 0x1, mbNo = 0x2, mbOK = 0x4, mbCancel = 0x8, mbAbort = 0x10,
    mbRetry = 0x20, mbIgnore = 0x40, mbAll = 0x80, mbNoToAll = 0x100,
    mbYesToAll = 0x200, mbHelp = 0x400, mbClose = 0x800
};
using TMsgDlgButtons = unsigned;

// The answer of a modal box. The numbers are fixed: answers are compared
// and passed on as these integers.
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrClose = 8, mrHelp = 9, mrAll = 12, mrNoToAll = 13,
    mrYesToAll = 14
};

struct TMessageRequest
{
    QString Caption;                 // empty: the application title
    QString Text;
    TMsgDlgType Type = TMsgDlgType::mtInformation;
    TMsgDlgButtons Buttons = mbOK;
    TMsgDlgBtn DefaultButton = mbOK; // also the answer when the box is closed
};

struct TInputRequest
{
    QString Caption;
    QString Prompt;
    QString Value;                   // the start text; the answer on OK
    bool Password = false;           // the text is masked
};

struct TFileDialogRequest
{
    enum TKind { Open, OpenMany, Save, Folder };
    TKind Kind = Open;
    QString Caption;
    QString InitialDir;
    QString FileName;                // the proposed name
    QString Filter;                  // Qt's form: "SQL files (*.sql);;All files (*)"
    QString DefaultExt;              // without the dot, added to a bare name on Save
    bool OverwritePrompt = true;     // Save asks before replacing an existing file
};

class TDialogServices
{
public:
    virtual ~TDialogServices() = default;
    // Shows a message box; returns the TModalResult of the button pressed.
    virtual int Message(QWidget *parent, const TMessageRequest &request);
    // Asks for one line of text; false on Cancel (the value is then unchanged).
    virtual bool Input(QWidget *parent, TInputRequest &request);
    // A file or folder dialog; false on Cancel. Files holds the chosen paths.
    virtual bool ChooseFile(QWidget *parent, const TFileDialogRequest &request,
                            QStringList &files);
};

// The service in force: the Qt dialogs unless a test installed another.
TDialogServices &DialogServices();
// Installs a service (not owned; nullptr restores the Qt dialogs).
void SetDialogServices(TDialogServices *services);

// The calls the windows use.
int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
               QWidget *parent = nullptr, TMsgDlgBtn defaultButton = mbOK);
void ShowMessage(const QString &text, QWidget *parent = nullptr);
void ShowError(const QString &text, QWidget *parent = nullptr);
// True when the user answered Yes.
bool AskYesNo(const QString &text, QWidget *parent = nullptr);
bool InputQuery(const QString &caption, const QString &prompt, QString &value,
                QWidget *parent = nullptr, bool password = false);
// One path, or "" on Cancel.
QString PromptForFileName(const TFileDialogRequest &request, QWidget *parent = nullptr);
