/*
 * Runs the conversion of one item in a fixed sequence whose steps subclasses fill in. The counters
 * and last texts live in one TConvertStatus owned here, which the loop, the error reports and the
 * finish all work on. StartConvert has to come before the loop, because it clears the stop flag
 * and has the rows counted for the row limit.
 */
#include "convert/UIterativeConverter.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Forms.h"
#include "foundation/ULog.h"

#include <algorithm>

namespace {
// A run logs at most this many error lines through LogError.
constexpr int kMaxLoggedErrors = 5;
} // namespace

TIterativeConverter::TIterativeConverter() : FStatus(std::make_unique<TConvertStatus>()) {}

TIterativeConverter::~TIterativeConverter()
{
    FStopped = true;
}

bool TIterativeConverter::Execute()
{
    // Cleared here and not in StartConvert: a run that fails in Init must not
    // report the previous item's failed finish.
    FFinishFailed = false;
    FFinishErrorText.clear();
    try {
        Init();
        StartConvert();
        ConvertRecords();
        EndConvert();
    } catch (...) {
        // Final runs once on either path: the call further down lies outside the try block, so an
        // exception from it does not lead back here.
        Final();
        throw;
    }
    Final();
    return true;
}

void TIterativeConverter::Stop()
{
    FStopped = true;
}

void TIterativeConverter::Init() {}

void TIterativeConverter::StartConvert()
{
    // A Stop made before this point, for instance during Init, is forgotten.
    FStopped = false;
    FLoggedErrorCount = 0;
    FRowsNotTried = 0;
    CalcTotalRows();
    FStatus->Start();
}

void TIterativeConverter::EndConvert()
{
    if (!FStopped)
        FStatus->FixTotal();
    FStatus->Finish();
}

void TIterativeConverter::Final() {}

bool TIterativeConverter::IsAllRows()
{
    // Used as a limit, -1 would end the loop at its first row, so ConvertRecordsOf puts INT_MAX in
    // its place.
    return FStatus->TotalRows == -1;
}

void TIterativeConverter::ConvertRecords()
{
    ConvertRecordsOf(*this);
}

QString TIterativeConverter::StepName() const
{
    switch (FStep) {
    case TStep::None:
        break;
    case TStep::HasNext:
        return QStringLiteral("HasNext");
    case TStep::ConvertOneRecord:
        return QStringLiteral("ConvertOneRecord");
    case TStep::DoAfterConvertOneRecord:
        return QStringLiteral("DoAfterConvertOneRecord");
    case TStep::Next:
        return QStringLiteral("Next");
    }
    return QString();
}

// Returning true lets ShouldStop report and end the loop in one statement. With 3 errors allowed,
// the loop comes here once FailedCount is 4.
bool TIterativeConverter::StopOnErrorLimit()
{
    FStatus->MessageText = QStringLiteral("Maxinum error count (") + QString::number(FErrorsToAllow)
                           + QStringLiteral(") exceeded. ");
    TLog::Global()->Info(FStatus->MessageText);
    FStatus->DoMessage();
    return true;
}

void TIterativeConverter::HandleException(const QString &message)
{
    // The record index goes into LastError only; the log line below carries the bare message.
    FStatus->LastError = QStringLiteral("On record index ") + QString::number(CurrentIndex())
                         + QStringLiteral(", ") + message;
    FStatus->DoError();
    TLog::Global()->Error(message);
}

void TIterativeConverter::AddError(const QString &text, const std::exception &e)
{
    FStatus->LastError = text + QStringLiteral("\r\n") + ExceptionMessage(e);
    FStatus->DoError();
    LogError(text, e);
}

void TIterativeConverter::LogError(const QString &text, const std::exception &e)
{
    Q_UNUSED(text);
    // Past the cap only the log line is dropped: AddError has already set LastError and called
    // DoError.
    if (FLoggedErrorCount < kMaxLoggedErrors) {
        TLog::Global()->Error(ExceptionMessage(e));
        ++FLoggedErrorCount;
    }
}
