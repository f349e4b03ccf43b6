// What the scenes that walk the program's windows share: both sides with the
// convert factories on their connections as the program has them, a way to
// act on the next modal dialog, and the main window's logon to the samples.
#pragma once

#include "app/screenshots/Screenshots.h"

#include "database/UDBConvertApp.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UDBObjectFactory.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

class TMainForm;

struct TSceneSides
{
    std::unique_ptr<TDBObjectFactory> Source = std::make_unique<TDBObjectFactory>(QStringLiteral("Access"));
    std::unique_ptr<TDBObjectFactory> Target = std::make_unique<TDBObjectFactory>(QStringLiteral("Access"));
    TDBConvertObjectFactory SourceConvert;
    TDBConvertObjectFactory TargetConvert;
    TSceneSides()
    {
        SourceConvert.SetConnection(Source->GetConnection());
        TargetConvert.SetConnection(Target->GetConnection());
        PublishDBSides(Source.get(), Target.get(), &SourceConvert, &TargetConvert);
    }
    ~TSceneSides() { PublishDBSides(nullptr, nullptr, nullptr, nullptr); }
};

// Acts on the first visible modal dialog of the class once its loop runs.
template <class D = QDialog>
void WhenModal(std::function<void(D *)> act)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

// The main window's logon dialog with both sample databases connected.
void LogOnToSamples(TMainForm &form, TScreenshotContext &ctx);
