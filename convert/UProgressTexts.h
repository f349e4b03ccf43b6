// The texts and the update step that every progress display of a run shares,
// so that the log-only outputer of unattended runs and the outputers of the
// Convert page word a run exactly alike.
#pragma once

#include <QString>

// How many rows lie between two updates of a progress display for a run of
// Total rows: 1 below 100 (also for an unknown total, -1), about a hundred
// updates up to 10,000 rows, then every 100th row.
int ProgressStepOfTotal(qint64 total);

// Done as a percentage of Total with no decimals and " %" ("13 %" for 1 of 8).
// Computed in floating point: 32-bit arithmetic overflows past 21 million rows.
QString ProgressPercentText(qint64 done, qint64 total);

// The time still to go, estimated from the time taken so far. 0 when the total
// is unknown (-1) or 0, or nothing is done yet; never negative.
double ProgressRemainingMs(double elapsedMs, qint64 done, qint64 total);

// "250 records / 1000 records    Elapsed: 00:00:05    Remaining: 00:00:15";
// with an unknown total the total part reads "> " and the count done.
QString ProgressMessageText(qint64 done, qint64 total, const QString &unitWord, double elapsedMs);

// The Convert page's closing line of an item:
// "1000 records,    Elapsed: 00:00:05.    3 rows can not convert."
// The descriptions are added only when both are set.
QString ProgressConvertEndText(qint64 converted, double elapsedMs, const QString &sourceDescription,
                               const QString &targetDescription, qint64 failed);

// The log file's closing line of an item (the descriptions go on lines of
// their own before it): "1000 records    Elapsed: 00:00:05.  3 rows can not convert."
QString LogConvertEndText(qint64 converted, double elapsedMs, qint64 failed);

// The headline after an item: "Error, please see log.    " before the status
// message when an error was raised; empty when there is nothing to say.
QString ProgressNotifyText(const QString &lastError, const QString &message);
