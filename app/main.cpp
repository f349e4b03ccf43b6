// The window program's block: everything it does is in RunProgram, so that
// the tests can reach the same start-up. With arguments it becomes the
// unattended program (UnattendedMain.cpp).
#include "shell/UTarnwickWindows.h"

int main(int argc, char *argv[])
{
    return RunProgram(argc, argv);
}
