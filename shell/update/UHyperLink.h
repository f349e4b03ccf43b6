// A label that opens its address through the desktop shell when clicked:
// blue, underlined, hand cursor, its address as the tool tip. After a click
// its text turns purple, as a visited link does.
#pragma once

#include <QLabel>
#include <QString>

#include <functional>

class THyperLink : public QLabel
{
public:
    explicit THyperLink(QWidget *parent = nullptr);

    // The text shown; an empty link takes no focus.
    void SetCaption(const QString &caption);
    QString URL() const { return FURL; }
    void SetURL(const QString &url);

    // Nothing for an empty address; otherwise ShellOpen, then purple.
    void OpenLink();
    // A click handler of the owner's, run instead of OpenLink when set.
    std::function<void()> OnClick;
    // What a click does: OnClick, else OpenLink.
    void Click();
    // Opens the address through the shell. The result follows the shell's
    // codes: above 32 for success; a failure shows its message and returns
    // 2 (a local file that is missing) or 31 (nothing to open it with).
    static int ShellOpen(const QString &address, QWidget *parent = nullptr);
    // Blue, underlined, hand cursor: how every link of the windows looks;
    // a screen reader is told it is a link, which Return presses.
    static void StyleAsLink(QLabel *label);
    // The message of a shell result code up to 32.
    static QString ShellErrorText(int code);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString FURL;
};
