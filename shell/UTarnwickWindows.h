// The window program: the Qt application object of the GUI road, the window
// road it plugs into the application class, the start-up and shut-down of
// the process-wide state the windows need on top of the product's, and the
// program block, which hands every run with arguments over to the unattended
// program installed beside it.
#pragma once

#include "shell/product/UTarnwick.h"

#include <QApplication>

class TTarnwickGuiApplication : public QApplication
{
public:
    TTarnwickGuiApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};

// The window road of TPlintford.RunGUI: the title "Tarnwick", the program's
// icon and style, the main window (TMainForm) and the event loop. Raises
// "The interactive run needs a display." without a QApplication.
void RunWindowRoad();

// Process-wide state set up before the application object and torn down
// after it, in the program's order: the logger registry first, then the
// reports, the product's units, the window classes and the window road.
void InitializeUnits();
void FinalizeUnits();

// The run's debug log kept in memory (empty before InitializeUnits).
QString DebugLogText();

// The unattended program the window program hands a command line to: in the
// installed tree's libexec folder (by default ../libexec/tarnwick/ from the
// program's folder) when it is there, else beside the program (the build).
QString UnattendedProgramFile();

// The program block: with any argument the process becomes the unattended
// program (same arguments, same standard streams, its exit code); without,
// it makes the Qt application, runs the application object on the window
// road and returns the exit code.
int RunProgram(int argc, char **argv);
