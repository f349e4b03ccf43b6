// Small pieces the windows of the shell share: the hourglass over a widget,
// the help pages beside the program, and a file-dialog filter written as
// "description|patterns" pairs turned into Qt's. (Event handlers run through the frame's CallGuarded, so
// that their errors reach the application-wide handler.)
#pragma once

#include "wizards/frame/UControlEvents.h"

#include <QIcon>
#include <QCursor>
#include <QPointer>
#include <QString>
#include <QWidget>


// The hourglass over a widget for the life of the object (also when the
// guarded code raises); then the widget gets back the cursor it had (an
// editor its I-beam).
class TWaitCursor
{
public:
    explicit TWaitCursor(QWidget *widget);
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;

private:
    QPointer<QWidget> FWidget;
    bool FHadCursor = false;
    QCursor FCursor;
};

// The help pages: "Help" beside the program (the build tree), else the
// installed "../share/tarnwick/Help".
QString HelpFolder();
// The same for a program in programDir.
QString HelpFolderOf(const QString &programDir);
// The page of a help topic: the help folder + "/" + topic
// ("logon/access_logon.html"), opened with OpenInBrowser.
QString HelpTopicFile(const QString &topic);
void ShowHelpTopic(const QString &topic, QWidget *parent = nullptr);

// Opens a page (a file by its path, or a web address) through the desktop.
// When no browser can be started (no desktop session, no launcher), a
// message says so and gives the page, to be opened by hand; what names the
// page ("the help page").
void OpenInBrowser(const QString &page, const QString &what, QWidget *parent = nullptr);
// The same for a "mailto:" address: without a mail program the message
// gives the address.
void OpenMailTo(const QString &address, QWidget *parent = nullptr);

// The program's icon in the sizes the desktop asks for.
QIcon ProgramIcon();

// "Access files (*.mdb;*.accdb)|*.mdb;*.accdb|All (*.*)|*.*" becomes
// "Access files (*.mdb *.accdb);;All (*.*)": Qt lists files only for patterns
// separated by blanks, and takes its patterns from the description.
QString QtFileFilter(const QString &pipeFilter);
