// The stand-in page parts of the wizard tests, built into this program too.
#include "../variants/SyntheticParts.cpp"
