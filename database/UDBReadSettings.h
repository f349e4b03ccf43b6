// The fetch size of database readers, from "config.ini" in the program's
// folder under the user's application data: [DBRead] "ReadBuffer", and
// [Unload] "ReadBuffer" when the first gives 50. The file is only read.
//
// Load runs once, from an explicit init, when the application-data folder is
// known; until then the value is 50.
#pragma once

class TDBReadSettings
{
public:
    TDBReadSettings() = delete;

    static int ReadBuffer();
    static void SetReadBuffer(int value);
    // Reads the settings file (when it exists) into ReadBuffer.
    static void Load();
};
