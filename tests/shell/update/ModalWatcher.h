// Answers the program's own modal dialogs in window tests: polls for the
// active modal widget and hands each one to the test, which reads it and
// closes it. Stops with the object.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class TModalWatcher
{
public:
    using THandler = std::function<void(QWidget *modal)>;

    explicit TModalWatcher(THandler handler) : m_handler(std::move(handler))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last || !modal->isVisible())
                return;
            m_last = modal;
            ++m_seen;
            m_handler(modal);
        });
        m_timer.start(10);
    }

    // Dialogs handed over so far.
    int Seen() const { return m_seen; }

    // Closes a dialog the way its close box does.
    static void CloseBox(QWidget *modal)
    {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

private:
    THandler m_handler;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    int m_seen = 0;
};

// Runs the event loop until the condition holds or the time is up; true when
// it held.
inline bool WaitUntil(const std::function<bool()> &condition, int ms = 10000)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
