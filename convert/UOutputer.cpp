/*
 * Appends texts to a named log file and keeps write failures away from the caller.
 */
#include "convert/UOutputer.h"

#include "platform/rtl/Exception.h"
#include "foundation/ULog.h"

#include <QDir>
#include <cstdio>

TOutputer::TOutputer() = default;

TOutputer::~TOutputer() = default;

void TOutputer::Reset() {}

void TOutputer::Output(const QString &text)
{
    if (FFileName.isEmpty())
        return;
    try {
        AppendLogLine(FFileName, text);
    } catch (const std::exception &e) {
        // The flag is not reset when the file name changes, so one notice is printed per outputer,
        // though later lines are still tried.
        if (!FWriteFailed) {
            const QString notice = QStringLiteral("Cannot write log file \"%1\": %2")
                                       .arg(QDir::toNativeSeparators(FFileName), ExceptionMessage(e));
            std::fprintf(stderr, "%s\n", notice.toLocal8Bit().constData());
        }
        FWriteFailed = true;
    }
}
