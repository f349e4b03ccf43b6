#include "convert/UProgressTexts.h"

#include "foundation/UTimeUtil.h"

#include <algorithm>

int ProgressStepOfTotal(qint64 Total)
{
    if (Total < 100)
        return 1;
    if (Total <= 10000)
        return int((Total + 99) / 100);
    return 100;
}

QString ProgressPercentText(qint64 Done, qint64 Total)
{
    const double percent = Total != 0 ? double(Done) * 100.0 / double(Total) : 0.0;
    // Qt's own printf rounds halves away from zero, as the run time's Format does.
    return QString::asprintf("%.0f %%", percent);
}

double ProgressRemainingMs(double ElapsedMs, qint64 Done, qint64 Total)
{
    if (Done <= 0 || Total <= 0)
        return 0;
    const double remaining = ElapsedMs / (double(Done) / double(Total)) - ElapsedMs;
    return std::max(0.0, remaining);
}

QString ProgressMessageText(qint64 Done, qint64 Total, const QString &UnitWord, double ElapsedMs)
{
    const QString totalText =
        Total > 0 ? QString::number(Total) : QStringLiteral("> ") + QString::number(Done);
    return QString::number(Done) + QLatin1Char(' ') + UnitWord + QStringLiteral(" / ") + totalText
           + QLatin1Char(' ') + UnitWord + QStringLiteral("    Elapsed: ") + FormatElapsedTime(ElapsedMs)
           + QStringLiteral("    Remaining: ")
           + FormatElapsedTime(ProgressRemainingMs(ElapsedMs, Done, Total));
}

QString ProgressConvertEndText(qint64 Converted, double ElapsedMs, const QString &SourceDescription,
                               const QString &TargetDescription, qint64 Failed)
{
    QString text = QString::number(Converted) + QStringLiteral(" records")
                   + QStringLiteral(",    Elapsed: ") + FormatElapsedTime(ElapsedMs);
    if (!SourceDescription.isEmpty() && !TargetDescription.isEmpty())
        text += QStringLiteral(".    ") + SourceDescription + QStringLiteral(",    ") + TargetDescription;
    text += QStringLiteral(".    ");
    if (Failed > 0)
        text += QString::number(Failed) + QStringLiteral(" rows can not convert.");
    return text;
}

QString LogConvertEndText(qint64 Converted, double ElapsedMs, qint64 Failed)
{
    QString text = QString::number(Converted) + QStringLiteral(" records") + QStringLiteral("    Elapsed: ")
                   + FormatElapsedTime(ElapsedMs);
    if (Failed > 0)
        text += QStringLiteral(".  ") + QString::number(Failed) + QStringLiteral(" rows can not convert.");
    return text;
}

QString ProgressNotifyText(const QString &LastError, const QString &Message)
{
    QString text;
    if (!LastError.isEmpty())
        text = QStringLiteral("Error, please see log.    ");
    return text + Message;
}
