/*
 * Makes a label act as a link for mouse and keyboard. A left click or an activating key ends in
 * Click, which runs the owner's handler or else OpenLink; that passes the stored address to the
 * static ShellOpen. On failure ShellOpen picks a code, shows the text ShellErrorText has for it
 * and returns the code. Caption and address are set separately, so the text shown may differ from
 * the target.
 */
#include "shell/update/UHyperLink.h"

#include "platform/gui/DialogServices.h"
#include "platform/gui/ShellOpen.h"
#include "platform/gui/UAccessibleLink.h"
#include "platform/system/SystemServices.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>

THyperLink::THyperLink(QWidget *parent) : QLabel(parent)
{
    StyleAsLink(this);
    // A QLabel takes no focus by default, and without focus the key handler below would get no key
    // presses.
    setFocusPolicy(Qt::TabFocus);
}

void THyperLink::SetCaption(const QString &caption)
{
    setText(caption);
    // A link without a caption leads nowhere: Tab passes it by.
    setFocusPolicy(caption.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
}

void THyperLink::StyleAsLink(QLabel *label)
{
    MarkAsLink(label);
    label->setCursor(Qt::PointingHandCursor);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(p);
}

void THyperLink::SetURL(const QString &url)
{
    FURL = url;
    setToolTip(url);
}

void THyperLink::OpenLink()
{
    if (FURL.isEmpty())
        return;
    ShellOpen(FURL, window());
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(128, 0, 128));
    setPalette(p);
}

void THyperLink::Click()
{
    if (OnClick)
        OnClick();
    else
        OpenLink();
}

// ShellOpen below passes only 2 or 31; the other codes serve callers that bring a shell result of
// their own.
QString THyperLink::ShellErrorText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("The operating system is out of memory or resources.");
    case 2: return QStringLiteral("The specified file was not found.");
    case 3: return QStringLiteral("The specified path was not found.");
    case 5: return QStringLiteral("The operating system denied access to the specified file.");
    case 8: return QStringLiteral("There was not enough memory to complete the operation.");
    case 11: return QStringLiteral("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image");
    case 26: return QStringLiteral("A sharing violation occurred.");
    case 27: return QStringLiteral("The filename association is incomplete or invalid.");
    case 28: return QStringLiteral("The DDE transaction could not be completed because the request timed out.");
    case 29: return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral(
            "The DDE transaction could not be completed because other DDE transactions were being processed.");
    case 31: return QStringLiteral("There is no application associated with the given filename extension.");
    case 32: return QStringLiteral("The specified dynamic-link library was not found.");
    default: return QStringLiteral("Unknownrror in ShellExecte.");
    }
}

int THyperLink::ShellOpen(const QString &address, QWidget *parent)
{
    // The :: picks the platform function; without it the name would mean this method, which would
    // call itself.
    if (::ShellOpen(address))
        return 42;
    // The desktop tells only yes or no: a local file that is not there is
    // "not found", anything else has nothing to open it.
    const QUrl parsed(address);
    // A one-letter scheme is a drive: "C:/docs/a.txt" parses with the scheme "c", so it is treated
    // as a path and not as a URL.
    const bool isUrl = parsed.isValid() && parsed.scheme().size() > 1;
    // Only file URLs and plain paths give a file to look for. A web address leaves localFile
    // empty, skips the existence test and so fails with 31.
    const QString localFile = isUrl ? (parsed.isLocalFile() ? parsed.toLocalFile() : QString()) : address;
    const bool missingFile = !localFile.isEmpty() && !QFileInfo::exists(localFile);
    const int code = missingFile ? 2 : 31;
    ShowMessage(ShellErrorText(code), parent);
    return code;
}

void THyperLink::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Letting go outside the label cancels the click, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
}

void THyperLink::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Click();
        // The base class is not called, so the key stays accepted; passed on, Return could reach
        // the dialog and press its default button.
        return;
    }
    QLabel::keyPressEvent(event);
}
