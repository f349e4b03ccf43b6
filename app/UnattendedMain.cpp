// The unattended program's block: the command line of the arguments, in a
// program that links no window code (the window program hands every run
// with arguments over to it).
#include "shell/product/UTarnwick.h"

int main(int argc, char *argv[])
{
    return RunUnattendedProgram(argc, argv);
}
