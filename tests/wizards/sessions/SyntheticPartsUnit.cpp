// The stand-in page parts of the wizard tests, built into this program too.
#include "tests/wizards/variants/SyntheticParts.cpp"
