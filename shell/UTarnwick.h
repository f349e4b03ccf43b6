// The concrete application class of this program, the Qt application
// objects that hand every exception reaching the event loop to the
// application's handler, and the explicit start-up and shut-down of the
// process-wide state the units need.
#pragma once

#include "shell/UPlintford.h"

#include <QApplication>
#include <QCoreApplication>

class TTarnwick : public TPlintford
{
public:
    TTarnwick() = default;

    // The application object, made (and set up) on the first call.
    static TTarnwick *Instance();
};

// Qt application objects whose event delivery catches what a handler lets
// escape, so that no exception crosses Qt's event loop.
class TTarnwickCoreApplication : public QCoreApplication
{
public:
    TTarnwickCoreApplication(int &argc, char **argv) : QCoreApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};

class TTarnwickGuiApplication : public QApplication
{
public:
    TTarnwickGuiApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};

// Process-wide state set up before the application object and torn down
// after it, in the program's order: the logger registry first.
void InitializeUnits();
void FinalizeUnits();

// The run's debug log kept in memory (empty before InitializeUnits).
QString DebugLogText();

// The program block: chooses the road from the raw arguments (a command line
// never needs a display), makes the Qt application, runs the application
// object and returns the exit code.
int RunProgram(int argc, char **argv);
