// Registers the Access kind's writer and date format parser in the class
// registry, so that the convert factory and the table structure can make them
// by their unit-qualified names. The program entry, the command line and the
// tests call it once before a copy.
#pragma once

void AccessConvertClassInit();
