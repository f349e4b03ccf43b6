#include "convert/UConvertSessionExecutor.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/UserFailure.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UApp.h"
#include "convert/UBatchOutputer.h"
#include "convert/UConvertItem.h"
#include "convert/UConvertOutputer.h"
#include "convert/UConvertSession.h"
#include "convert/UConvertStatus.h"
#include "convert/UConvertTypeOptions.h"
#include "convert/UConvertTypes.h"
#include "foundation/UFileUtil.h"
#include "convert/UGridDataConverter.h"
#include "convert/UItemMapOptions.h"
#include "foundation/ULog.h"
#include "foundation/URttiUtil.h"
#include "convert/USourceOptions.h"
#include "convert/USourceSetOptions.h"
#include "foundation/UStringUtil.h"
#include "foundation/USystemUtil.h"

namespace {

std::function<void(const QString &)> &ErrorReportHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

const QString Failed = QStringLiteral("Failed");

} // namespace

void TConvertSessionExecutor::SetErrorReportHook(std::function<void(const QString &title)> hook)
{
    ErrorReportHook() = std::move(hook);
}

TConvertSessionExecutor::TConvertSessionExecutor() : FConverter(std::make_unique<TGridDataConverter>()) {}

TConvertSessionExecutor::~TConvertSessionExecutor() = default;

void TConvertSessionExecutor::UnbindOutputer()
{
    // The outputer and the executor may go in either order after a run (a
    // wizard page keeps its outputer): neither may point at the other's
    // objects once the run is over.
    TConvertStatus *status = FConverter->Status();
    status->OnError = nullptr;
    status->OnMessage = nullptr;
    status->OnStart = nullptr;
    status->OnEnd = nullptr;
    status->OnProgress = nullptr;
    status->OnWait = nullptr;
    if (FConvertOutputer && FConvertOutputer->Status() == status)
        FConvertOutputer->SetStatus(nullptr);
    FConvertOutputer = nullptr;
}

void TConvertSessionExecutor::SetSession(TTaskSession *session)
{
    TSessionExecutor::SetSession(session);
    FConvertSession = TRttiUtil::Cast<TConvertSession>(session);
    FConverter->SetConvertItem(FConvertSession ? FConvertSession->ConvertItem() : nullptr);
}

bool TConvertSessionExecutor::AllSucceeded() const
{
    return !FRunFailed && FFailedItems.isEmpty() && FHandled == FItemCount;
}

void TConvertSessionExecutor::Say(const QString &text)
{
    if (FOutputer)
        FOutputer->Output(text);
    TLog::Global()->Debug(text);
}

void TConvertSessionExecutor::Stop()
{
    FStopped = true;
    FConverter->Stop();
    if (FOutputer)
        FOutputer->Output(QStringLiteral("Stopped"));
}

void TConvertSessionExecutor::BindOutputer()
{
    FConvertOutputer = TRttiUtil::Cast<TConvertOutputer>(FOutputer);
    if (!FConvertOutputer)
        throw Exception(QStringLiteral("The session executor has no convert outputer"));
    FConvertOutputer->SetStatus(FConverter->Status());
    FConvertOutputer->Bind();
}

bool TConvertSessionExecutor::Execute()
{
    FFailedItems.clear();
    FSucceededItems.clear();
    FTotal = 0;
    FHandled = 0;
    FItemCount = 0;
    FRunFailed = false;
    FAnyItemFailed = false;
    FUserFailures.clear();
    FOtherFailure = false;
    if (!FConvertSession)
        throw Exception(QStringLiteral("The session executor has no session"));

    DumpTemplateSession();
    bool result = true;
    try {
        FItemCount = FConvertSession->GetItemCount();
        if (FBatchOutputer) {
            FBatchOutputer->Start();
            FBatchOutputer->SetItemCount(FItemCount);
        }
        BindOutputer();
        Convert();
    } catch (const std::exception &e) {
        const QString message = ExceptionMessage(e);
        if (FOutputer)
            FOutputer->Output(message);
        TLog::Global()->Error(QStringLiteral("In TConvertSessionExecutor.Execute, ") + message);
        FRunFailed = true;
        FOtherFailure = true;
        result = false;
    }
    UnbindOutputer();
    if (TApp::IsGUI())
        ReportRunErrors();
    return result;
}

void TConvertSessionExecutor::ReportRunErrors()
{
    // A run that failed only for causes the user can put right says so in a
    // plain message; the report is for the rest.
    TAppServices &services = TApp::Services();
    if (!FUserFailures.isEmpty() && !FOtherFailure && services.ShowUserFailure) {
        FUserFailures.removeDuplicates();
        services.ShowUserFailure(FUserFailures.join(QStringLiteral("\n")));
        if (services.ExceptionStatClear)
            services.ExceptionStatClear();
        return;
    }
    if (ErrorReportHook())
        ErrorReportHook()(QStringLiteral("Convert Has Exception."));
}

void TConvertSessionExecutor::DumpTemplateSession()
{
    if (!TApp::IsGUI())
        return;
    QString name;
    try {
        name = JoinPath(AppDataSubFolder(QStringLiteral("Tarnwick")),
                        QStringLiteral("recent.") + FConvertSession->DefaultExt());
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("Cannot create template session file \"") + name
                              + QStringLiteral("\": ") + ExceptionMessage(e));
        return;
    }
    const QString error = TryCreateFile(name);
    if (!error.isEmpty()) {
        TLog::Global()->Debug(QStringLiteral("Cannot create template session file \"") + name
                              + QStringLiteral("\": ") + error);
        return;
    }
    try {
        FConvertSession->SaveModels(name);
        TLog::Global()->Debug(ReadTextFile(name));
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("Cannot dump session file: ") + ExceptionMessage(e));
    }
}

QString TConvertSessionExecutor::ItemName(int itemIndex) const
{
    // Only an item that was really selected names itself by its source text;
    // one whose selection failed would otherwise carry the previous item's.
    QString name;
    if (FConvertSession->ConfiguredItem() == itemIndex) {
        try {
            name = FConvertSession->SourceSetOptions()->ItemSourceOptions()->GetSourceText();
        } catch (const std::exception &) {
            name.clear();
        }
    }
    // An item whose selection failed is named by the map when it can.
    if (name.isEmpty() && FConvertSession->ItemMapOptions())
        name = FConvertSession->ItemMapOptions()->ItemNameOf(itemIndex);
    return name.isEmpty() ? QStringLiteral("Item on index: ") + QString::number(itemIndex) : name;
}

void TConvertSessionExecutor::ItemFailed(const QString &message, const QString &place)
{
    FAnyItemFailed = true;
    Say(QStringLiteral("Convert Failed"));
    Say(QStringLiteral("ConvertSessionExecutor.Convert ") + place + QStringLiteral(" Exception"));
    Say(message);
    if (Trim(message) == QLatin1String("I/O error 32"))
        Say(QStringLiteral("Please close data file if it is opened in other application."));
    ReportItemResult(Failed, 0);
    TLog::Global()->Error(QStringLiteral("In ") + place + QStringLiteral(", ") + message);
}

void TConvertSessionExecutor::ReportItemResult(const QString &result, int converted)
{
    if (!FBatchOutputer)
        return;
    FBatchOutputer->StartItem(FConvertSession->GetSourceItemName());
    FBatchOutputer->SetItemResult(result);
    if (result != Failed)
        FBatchOutputer->SetItemConvertedCount(converted);
    FBatchOutputer->SetItemTarget(FConvertSession->GetDestItemName());
}

void TConvertSessionExecutor::Convert()
{
    TConvertTypeOptions *types = FConvertSession->ConvertTypeOptions();
    // A file without the type keys keeps an empty source type; the convert
    // type still tells it.
    const QString sourceType =
        types->SourceType.isEmpty() ? TextBefore(types->ConvertType, QStringLiteral("To")) : types->SourceType;
    const QString itemsWord = ItemsWordOfSetType(sourceType);

    Say(QStringLiteral("Start Convert"));
    FConvertSession->ConvertItem()->StartRun();
    for (int i = 0; i < FItemCount; ++i) {
        if (FStopped)
            break;
        ++FHandled;
        try {
            FConvertSession->ConfigOne(i);
        } catch (const std::exception &e) {
            FOtherFailure = true;
            ItemFailed(ExceptionMessage(e), QStringLiteral("ConvertSession.ConfigOne(") + QString::number(i)
                                                + QLatin1Char(')'));
            FFailedItems.append(ItemName(i));
            continue;
        }
        const QString name = ItemName(i);

        int converted = 0;
        bool partly = false;
        bool undone = false;
        if (FConvertSession->NeedConvertItem()) {
            try {
                FConverter->Execute();
            } catch (const std::exception &e) {
                const QString message = ExceptionMessage(e);
                const QString reason = FConverter->StepName().isEmpty() ? message : FConverter->StepName();
                TLog::Global()->Debug(QString::asprintf("MaybeExceptReason: %s , DataIndex: %d. ",
                                                        reason.toUtf8().constData(), FConverter->RecordCounter()));
                if (dynamic_cast<const EUserFailure *>(&e))
                    FUserFailures << message;
                else
                    FOtherFailure = true;
                ItemFailed(message, QStringLiteral("GridDataConverter.Execute"));
                FFailedItems.append(name);
                // A writer that stopped the item on a failed disk still left
                // its committed rows in the target: the total says so.
                FTotal += FConverter->RowsInTargetOfStoppedRun();
                continue;
            }
            // A writer that could not finish (its commit failed) may have lost
            // every row the counters call converted: the item failed, with the
            // writer's own text (the status's last error may since have
            // become the bad-row file's notice).
            if (FConverter->IsFinishFailed()) {
                FOtherFailure = true;
                ItemFailed(FConverter->FinishErrorText(), QStringLiteral("GridDataConverter.Execute"));
                FFailedItems.append(name);
                FTotal -= FConverter->UndoneEarlierRows();
                continue;
            }
            converted = FConverter->Status()->ConvertedCount;
            partly = FConverter->IsStopped() || FConverter->Status()->FailedCount > 0;
            // A stopped Replace is rolled back: it copied nothing, and the
            // target keeps its old rows.
            undone = !FConverter->UndoneText().isEmpty();
            if (undone) {
                Say(FConverter->UndoneText());
                FTotal -= FConverter->UndoneEarlierRows();
            }
            if (FConverter->Status()->FailedCount > 0)
                FOtherFailure = true;
        }

        try {
            FConvertSession->AfterConvertOne(i);
        } catch (const std::exception &e) {
            TLog::Global()->Debug(QStringLiteral("ConvertSession.AfterConvertOne(") + QString::number(i)
                                  + QStringLiteral("): ") + ExceptionMessage(e));
        }
        FTotal += converted;
        const QString result =
            undone ? QStringLiteral("Stopped") : partly ? QStringLiteral("Partly") : QStringLiteral("Success");
        if (partly)
            FFailedItems.append(name);
        else
            FSucceededItems.append(name);
        ReportItemResult(result, converted);
    }
    FinishRun();
    FStopped = false;

    Say(QStringLiteral("Total Convert Records: ") + QString::number(FTotal));
    Say(QStringLiteral("End Convert"));
    if (FItemCount > 1) {
        Say(QStringLiteral("Total ") + QString::number(FItemCount) + QLatin1Char(' ') + itemsWord);
        Say(QStringLiteral("Converted ") + QString::number(FHandled) + QLatin1Char(' ') + itemsWord);
        Say(QStringLiteral("Succeeded ") + QString::number(FHandled - FFailedItems.size()) + QLatin1Char(' ')
            + itemsWord);
        Say(QStringLiteral("Failed (partly) ") + QString::number(FFailedItems.size()) + QLatin1Char(' ')
            + itemsWord);
        if (!FFailedItems.isEmpty()) {
            Say(QStringLiteral("Failed (partly) ") + itemsWord + QLatin1Char(':'));
            for (const QString &item : std::as_const(FFailedItems))
                Say(item);
        }
    }
    if (FBatchOutputer)
        FBatchOutputer->ShowTotalRecords(FTotal);
    FConvertSession->SourceSetOptions()->MarkSucceededItems(FSucceededItems);
}

void TConvertSessionExecutor::FinishRun()
{
    // A many-to-one run writes all its items through one writer; when the
    // run was stopped or its last items failed, that writer is still open.
    if (!FConverter->HasPendingWriter())
        return;
    const bool failedBefore = FConverter->IsFinishFailed();
    // Later items that were only skipped leave a run whose rows are written.
    FConverter->FinishPendingWriter(!FStopped && !FAnyItemFailed);
    // An undone writer took the rows of the items that went through it.
    FTotal -= FConverter->UndoneEarlierRows();
    if (!FConverter->UndoneText().isEmpty())
        Say(FConverter->UndoneText());
    if (FConverter->IsFinishFailed() && !failedBefore) {
        FRunFailed = true;
        Say(QStringLiteral("Convert Failed"));
        Say(FConverter->FinishErrorText());
    }
}
