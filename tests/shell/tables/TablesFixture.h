// Real Access files as database sides for the table and object-tree window
// tests, and a script of answers for the modal dialogs those windows open.
#pragma once

#include "tests/support/wizards/ModelsFixture.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/TestSupport.h"
#include "shell/tables/UCreateTableCommand.h"
#include "shell/tables/UCreateTableDlg.h"
#include "database/UDBDictionary.h"
#include "database/UDBObjectFactory.h"
#include "FormControls.h"
#include "database/UTableInfo.h"
#include "platform/dac/Uni.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tablestest {

using Dlg = TCreateTableDlg;

// One database side as the main window holds it: the kind's object
// factory, its logon's connection opened on a fresh file.
struct FactorySide
{
    explicit FactorySide(const QString &name = QStringLiteral("db.mdb"), const QString &folder = QString())
    {
        static TAccessUniProvider provider;  // makes the provider "Access" available
        modelstest::InitClasses();
        FileName = (folder.isEmpty() ? testsupport::freshDir(QStringLiteral("tables")) : folder) +
                   QLatin1Char('/') + name;
        dac::CreateAccessDatabase(FileName, QString());
        Open();
    }
    // Opens an existing file (a copy of a genuine one, say).
    explicit FactorySide(const QString &existingFile, bool)
    {
        static TAccessUniProvider provider;
        modelstest::InitClasses();
        FileName = existingFile;
        Open();
    }

    void Open()
    {
        Side = std::make_unique<TDBObjectFactory>(QStringLiteral("Access"));
        Connection()->SetLoginPrompt(false);
        Connection()->SetDatabase(FileName);
        Connection()->Connect();
    }

    TUniConnection *Connection() const { return Side->GetConnection(); }
    TDBDictionary &Dictionary() const { return *Side->GetDictionary(); }
    void Exec(const QString &sql) const { Connection()->ExecSQL(sql); }
    QStringList Tables() const { return Dictionary().GetTableNames(QString())->ToStringList(); }
    QStringList Views() const { return Dictionary().GetViewNames(QString())->ToStringList(); }
    std::unique_ptr<TTableInfo> Info(const QString &table) const
    {
        return Dictionary().GetTableInfo(QString(), table);
    }

    QString FileName;
    std::unique_ptr<TDBObjectFactory> Side;
};

// Answers the modal dialogs the code under test opens, in order: each step
// runs once on the next modal window that appears (a window still open from
// an earlier step is not answered twice).
class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget *)>;

    ModalScript()
    {
        qApp->installEventFilter(this);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
    }
    ~ModalScript() override { qApp->removeEventFilter(this); }

    void Then(Step step) { m_steps.push_back(std::move(step)); }
    int Pending() const { return int(m_steps.size()); }
    int Answered() const { return m_answered; }

protected:
    // A window hidden at the end of its modal run may be shown again.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_handled.removeIf([watched](const QPointer<QWidget> &w) { return !w || w == watched; });
        return false;
    }

private:
    void Poll()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) {
            m_waiting.invalidate();
            return;
        }
        if (m_steps.empty() || m_handled.contains(w)) {
            // A modal window no step answers would hang the test: fail it
            // and close the window after a generous while.
            if (!m_waiting.isValid())
                m_waiting.start();
            else if (m_waiting.elapsed() > 20000) {
                ADD_FAILURE() << "a modal window was left open: " << w->objectName().toStdString();
                m_waiting.invalidate();
                w->close();
            }
            return;
        }
        m_waiting.invalidate();
        m_handled << w;
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        ++m_answered;
        // Run outside the timer's slot: the step may open a nested modal run.
        QPointer<QWidget> target(w);
        QTimer::singleShot(0, this, [step, target] {
            if (target)
                step(target);
        });
    }

    QTimer m_timer;
    QElapsedTimer m_waiting;
    std::deque<Step> m_steps;
    QList<QPointer<QWidget>> m_handled;
    int m_answered = 0;
};

// The create-table hook the program registers at start, for every test.
inline void RegisterDialogs()
{
    ShellTablesInit();
}

// Runs the action once a modal window of the class is the active one (the
// wizard that opens it stays modal underneath).
template <class Window>
void WhenModalOf(std::function<void(Window &)> action)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto *window = dynamic_cast<Window *>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(*window);
    });
    timer->start();
}

} // namespace tablestest
