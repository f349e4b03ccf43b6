// Registers the SQL window as the query window that the wizard pages open
// modally (the target's rows after a copy); called once by the program's
// start-up.
#pragma once

void ShellSqlInit();
