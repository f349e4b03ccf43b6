// The program block: everything it does is in RunProgram, so that the tests
// can reach the same start-up.
#include "shell/UTarnwick.h"

int main(int argc, char *argv[])
{
    return RunProgram(argc, argv);
}
