// The concrete application class of this program, the Qt application object
// of the command-line road, and the program block both programs share: the
// unattended program (no window code, no Qt Widgets) and the window program,
// which hands every run with arguments over to it.
#pragma once

#include "shell/product/UPlintford.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

class TTarnwick : public TPlintford
{
public:
    TTarnwick() = default;

    // The application object, made (and set up) on the first call.
    static TTarnwick *Instance();
};

// Runs one event delivery, handing what it lets escape to the application's
// handler, so that no exception crosses Qt's event loop.
bool DeliverCatching(const std::function<bool()> &call);

class TTarnwickCoreApplication : public QCoreApplication
{
public:
    TTarnwickCoreApplication(int &argc, char **argv) : QCoreApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};

// The process-wide state every road needs, without the logger registry: the
// settings of "config.ini", the password key, the Access classes and the
// session models of the copy kinds.
void InitializeProductUnits();
void FinalizeProductUnits();

// The unattended program's start-up and shut-down: the logger registry
// first, then the product's units.
void InitializeUnattendedUnits();
void FinalizeUnattendedUnits();

// How one program runs its block: its Qt application object and its own
// start-up and shut-down around the application object.
struct TProgramRoad
{
    std::function<std::unique_ptr<QCoreApplication>(int &argc, char **argv)> MakeQtApplication;
    std::function<void()> Initialize;
    std::function<void()> Finalize;

    // The road of a program whose Qt application object is a TQtApplication.
    template <class TQtApplication>
    static TProgramRoad Of(std::function<void()> initialize, std::function<void()> finalize)
    {
        return {[](int &argc, char **argv) -> std::unique_ptr<QCoreApplication> {
                    return std::make_unique<TQtApplication>(argc, argv);
                },
                std::move(initialize), std::move(finalize)};
    }
};

// The program block: records the raw arguments, makes the Qt application,
// starts the units, runs the application object and returns the exit code
// (1 for a refused or failed start, reported on the GUI road when there are
// no arguments, else in the log and on standard error).
int RunProgramRoad(int &argc, char **argv, const TProgramRoad &road);

// The unattended program's block: the command line of the arguments, without
// a display.
int RunUnattendedProgram(int argc, char **argv);
