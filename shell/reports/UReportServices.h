// Plugs the exception reports, the error statistics, the update check and
// the start dialog's setting into the application at start-up, and takes
// them out again at the end. Called from the program's explicit start-up and
// shut-down, never from static initialisers.
#pragma once

// The debug log, the web settings, the start dialog's setting, and the
// application's hooks (update check, exception report, error statistics,
// the copy run's report of logged errors).
void InitReportServices();
// Cancels a running update check (a bounded wait), takes the hooks out and
// frees the debug log.
void DoneReportServices();
