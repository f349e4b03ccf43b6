/*
 * Works out the progress step, percentage and remaining time, and builds the texts for the
 * progress display and the end of an item. The functions hold no state; counts and elapsed
 * milliseconds come in as arguments.
 */
#include "convert/UProgressTexts.h"

#include "foundation/UTimeUtil.h"

#include <algorithm>

int ProgressStepOfTotal(qint64 total)
{
    if (total < 100)
        return 1;
    // Rounded up to about a hundred updates per run: 250 gives a step of 3, and 10000 gives 100,
    // which meets the fixed step used above that.
    if (total <= 10000)
        return int((total + 99) / 100);
    return 100;
}

QString ProgressPercentText(qint64 done, qint64 total)
{
    const double percent = total != 0 ? double(done) * 100.0 / double(total) : 0.0;
    // Qt's own printf rounds halves away from zero, as the run time's Format does.
    return QString::asprintf("%.0f %%", percent);
}

double ProgressRemainingMs(double elapsedMs, qint64 done, qint64 total)
{
    // Without a finished unit or a known total there is no rate to project from, and the division
    // below would have a zero divisor.
    if (done <= 0 || total <= 0)
        return 0;
    // Projects the total time from the share done: 2000 ms for 25 of 100 gives 8000 ms in all, so
    // 6000 remain.
    const double remaining = elapsedMs / (double(done) / double(total)) - elapsedMs;
    // More units done than the total would make the estimate negative.
    return std::max(0.0, remaining);
}

QString ProgressMessageText(qint64 done, qint64 total, const QString &unitWord, double elapsedMs)
{
    // With an unknown total, 50 records done read as "50 records / > 50 records".
    const QString totalText =
        total > 0 ? QString::number(total) : QStringLiteral("> ") + QString::number(done);
    return QString::number(done) + QLatin1Char(' ') + unitWord + QStringLiteral(" / ") + totalText
           + QLatin1Char(' ') + unitWord + QStringLiteral("    Elapsed: ") + FormatElapsedTime(elapsedMs)
           + QStringLiteral("    Remaining: ")
           + FormatElapsedTime(ProgressRemainingMs(elapsedMs, done, total));
}

QString ProgressConvertEndText(qint64 converted, double elapsedMs, const QString &sourceDescription,
                               const QString &targetDescription, qint64 failed)
{
    QString text = QString::number(converted) + QStringLiteral(" records")
                   + QStringLiteral(",    Elapsed: ") + FormatElapsedTime(elapsedMs);
    if (!sourceDescription.isEmpty() && !targetDescription.isEmpty())
        text += QStringLiteral(".    ") + sourceDescription + QStringLiteral(",    ") + targetDescription;
    // Added even without failed rows, so the text then ends in this separator; LogConvertEndText
    // adds its separator only with failures.
    text += QStringLiteral(".    ");
    if (failed > 0)
        text += QString::number(failed) + QStringLiteral(" rows can not convert.");
    return text;
}

QString LogConvertEndText(qint64 converted, double elapsedMs, qint64 failed)
{
    QString text = QString::number(converted) + QStringLiteral(" records") + QStringLiteral("    Elapsed: ")
                   + FormatElapsedTime(elapsedMs);
    if (failed > 0)
        text += QStringLiteral(".  ") + QString::number(failed) + QStringLiteral(" rows can not convert.");
    return text;
}

QString ProgressNotifyText(const QString &lastError, const QString &message)
{
    QString text;
    // The error's own text is left out; a fixed pointer to the log stands in front of the message
    // instead.
    if (!lastError.isEmpty())
        text = QStringLiteral("Error, please see log.    ");
    return text + message;
}
