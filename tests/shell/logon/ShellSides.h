// What the window tests of the shell share: the two process-wide Access
// sides with the GUI's logon forms registered, Access files made through the
// layer, and a way to answer a window's own modal dialog from the event loop.
#pragma once

#include "platform/dac/AccessEngine.h"
#include "tests/support/TestSupport.h"
#include "database/UAccessDBClassInit.h"
#include "database/UDBConvertApp.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UDBLogon.h"
#include "database/UDBObjectFactory.h"
#include "shell/logon/ULogonFormClassInit.h"
#include "wizards/variants/UWizardFrameClassInit.h"
#include "wizards/models/UWizardModelClassInit.h"
#include "platform/dac/Uni.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

namespace shelltest {

inline void RegisterClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    AccessDBClassInit();
    LogonFormClassInit();
    WizardModelClassInit();
    WizardFrameClassInit();
}

// Two separate Access sides, published as the process-wide ones.
struct TShellSides
{
    std::unique_ptr<TDBObjectFactory> Source;
    std::unique_ptr<TDBObjectFactory> Target;
    TDBConvertObjectFactory SourceConvert;
    TDBConvertObjectFactory TargetConvert;

    TShellSides()
    {
        RegisterClasses();
        Source = std::make_unique<TDBObjectFactory>(QStringLiteral("Access"));
        Target = std::make_unique<TDBObjectFactory>(QStringLiteral("Access"));
        // As the program does: each side's readers and writers come from a
        // convert factory on that side's connection.
        SourceConvert.SetConnection(Source->GetConnection());
        TargetConvert.SetConnection(Target->GetConnection());
        PublishDBSides(Source.get(), Target.get(), &SourceConvert, &TargetConvert);
    }
    ~TShellSides()
    {
        PublishDBSides(nullptr, nullptr, nullptr, nullptr);
        Target.reset();
        Source.reset();
    }
};

// A new Access file with the statements run in it.
inline QString MakeAccessFile(const QString &path, const QStringList &statements = {},
                              const QString &password = QString())
{
    dac::CreateAccessDatabase(path, password);
    if (!statements.isEmpty()) {
        TUniConnection connection;
        connection.SetProviderName(QStringLiteral("Access"));
        connection.SetDatabase(path);
        connection.SetPassword(password);
        connection.Connect();
        for (const QString &sql : statements)
            connection.ExecSQL(sql);
        connection.Disconnect();
    }
    return path;
}

// Runs the action on the next modal dialog once it is shown (the caller then
// enters the dialog's loop). Polled from the event loop, so no test sleeps.
inline void WhenModal(std::function<void(QDialog *)> action)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}

template <class T>
T *Find(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

} // namespace shelltest
