/*
 * Helpers for the shell's windows: a scoped hourglass cursor, the lookup of help pages, opening
 * pages and mail through the desktop, and the rewriting of file filters. A help topic runs from
 * the program's folder through HelpFolderOf to a path, which OpenInBrowser hands to the desktop.
 */
#include "shell/main/UShellUtil.h"

#include "platform/gui/DialogServices.h"
#include "platform/gui/ShellOpen.h"
#include "platform/system/SystemServices.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>

TWaitCursor::TWaitCursor(QWidget *widget) : FWidget(widget)
{
    if (!FWidget)
        return;
    // cursor() also returns a cursor inherited from the parent, so the attribute is kept to tell
    // whether the widget had its own. Without it the destructor would pin an inherited cursor on
    // the widget.
    FHadCursor = FWidget->testAttribute(Qt::WA_SetCursor);
    FCursor = FWidget->cursor();
    FWidget->setCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor()
{
    // The QPointer is also null when the widget was destroyed during the wait.
    if (!FWidget)
        return;
    if (FHadCursor)
        FWidget->setCursor(FCursor);
    else
        FWidget->unsetCursor();
}

QString HelpFolder()
{
    return HelpFolderOf(QFileInfo(ProgramFilePath()).absolutePath());
}

QString HelpFolderOf(const QString &programDir)
{
    const QString beside = programDir + QStringLiteral("/Help");
    if (QFileInfo(beside).isDir())
        return beside;
    // cleanPath folds the "..": a program in /opt/bin looks below /opt/share.
    const QString installed = QDir::cleanPath(programDir + QStringLiteral("/../share/tarnwick/Help"));
    if (QFileInfo(installed).isDir())
        return installed;
    // Neither folder exists: the caller still gets a path, which a message can show.
    return beside;
}

QString HelpTopicFile(const QString &topic)
{
    return HelpFolder() + QLatin1Char('/') + topic;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/tarnwick-%1.png").arg(size), QSize(size, size));
    return icon;
}

void ShowHelpTopic(const QString &topic, QWidget *parent)
{
    // Handed over as a path: the shell makes the file URL, so the blanks and
    // brackets of the topic names are escaped.
    OpenInBrowser(HelpTopicFile(topic), QStringLiteral("the help page"), parent);
}

void OpenInBrowser(const QString &page, const QString &what, QWidget *parent)
{
    if (ShellOpen(page))
        return;
    ShowMessage(QStringLiteral("No web browser could be started to show ") + what +
                    QStringLiteral(". Open it yourself: ") + page,
                parent);
}

void OpenMailTo(const QString &address, QWidget *parent)
{
    if (ShellOpen(QStringLiteral("mailto:") + address))
        return;
    ShowMessage(QStringLiteral("No e-mail program could be started. Write to ") + address + QLatin1Char('.'), parent);
}

QString QtFileFilter(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes description and patterns in pairs; a last description without patterns gets an empty
    // string.
    for (int i = 0; i < parts.size(); i += 2) {
        QString description = parts.at(i);
        const QString patterns = i + 1 < parts.size() ? parts.at(i + 1) : QString();
        QString qtPatterns = patterns;
        qtPatterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const int open = description.indexOf(QLatin1Char('('));
        const int close = description.lastIndexOf(QLatin1Char(')'));
        // A description with brackets keeps its own patterns, and only the semicolons between the
        // first "(" and the last ")" become blanks. One without gets them appended:
        // "Text|*.txt;*.sql" becomes "Text (*.txt *.sql)".
        if (open >= 0 && close > open)
            description = description.left(open) + QLatin1Char('(') +
                          description.mid(open + 1, close - open - 1).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                          description.mid(close);
        else if (!qtPatterns.isEmpty())
            description += QStringLiteral(" (") + qtPatterns + QLatin1Char(')');
        filters << description;
    }
    return filters.join(QStringLiteral(";;"));
}
