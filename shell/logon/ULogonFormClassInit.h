// Registers the GUI's logon forms with the class registry, where the
// database layer's logons find their kind's form by name when the GUI first
// asks for it. Called by the program's start-up (and by tests).
#pragma once

void LogonFormClassInit();
