/*
 * Owns the option models of a conversion and walks them in one fixed order to save, load and
 * compare. The constructor fills that order, and later models may depend on earlier ones both when
 * made and when loaded. For a run, ConfigOne selects an item through the item map and then points
 * the single convert item at the selected source and destination options. AfterConvertOne reports
 * the same index back to the map once the item is done. The file also keeps the process-wide
 * pointer to the current convert-type options.
 */
#include "convert/UConvertSession.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UConvertItem.h"
#include "convert/UConvertMiscOptions.h"
#include "convert/UConvertRowsSelectOptions.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "convert/UConvertTypeOptions.h"
#include "convert/UDestOptions.h"
#include "convert/UDestSetOptions.h"
#include "convert/filesource/UFileSourceOptions.h"
#include "convert/UItemMapOptions.h"
#include "foundation/ULog.h"
#include "foundation/UMyIniFile.h"
#include "convert/USourceOptions.h"
#include "convert/USourceSetOptions.h"

namespace {

// Returns a reference to the static pointer, so the getter, the setter and the session's
// destructor all work on the same variable.
TConvertTypeOptions *&CurrentOptions()
{
    static TConvertTypeOptions *options = nullptr;
    return options;
}


// Moves the model into the owning list and returns its bare pointer with the concrete type, which
// the list itself no longer shows. The pointer stays valid when the vector grows, because only the
// unique_ptrs move.
template <class T>
T *Keep(std::vector<std::unique_ptr<TDataConvertModel>> &models, std::unique_ptr<T> model)
{
    T *kept = model.get();
    models.push_back(std::move(model));
    return kept;
}

} // namespace

TConvertTypeOptions *CurrentConvertTypeOptions()
{
    return CurrentOptions();
}

void SetCurrentConvertTypeOptions(TConvertTypeOptions *options)
{
    CurrentOptions() = options;
}

TConvertSession::TConvertSession(std::unique_ptr<TConvertTypeOptions> options, TConvertSessionObjectFactory *factory)
    : FFactory(factory ? factory : &RequireSessionObjectFactory())
{
    // Kept first because the factory calls below read these options. The order of the Keep calls
    // is also the order of saving and loading, so a new model's place here matters.
    FConvertTypeOptions = Keep(FModels, std::move(options));
    FSourceSetOptions = Keep(FModels, FFactory->NewSourceSetOptions(*FConvertTypeOptions));
    FDestSetOptions = Keep(FModels, FFactory->NewDestSetOptions(*FConvertTypeOptions));
    FItemMapOptions = Keep(FModels, FFactory->NewItemMapOptions(*FConvertTypeOptions));
    FRowsSelectOptions = Keep(FModels, std::make_unique<TConvertRowsSelectOptions>());
    FMiscOptions = Keep(FModels, std::make_unique<TConvertMiscOptions>());
    // The map needs both set options before an item can be selected through it.
    FItemMapOptions->SetSourceSetOptions(FSourceSetOptions);
    FItemMapOptions->SetDestSetOptions(FDestSetOptions);
    for (const auto &model : FModels)
        FModelOrder.push_back(model.get());
    FConvertItem = std::make_unique<TConvertItem>();
}

TConvertSession::~TConvertSession()
{
    // The process-wide pointer must not outlive the options it points to.
    if (CurrentOptions() == FConvertTypeOptions)
        CurrentOptions() = nullptr;
    // The convert item refers to the models; it goes first. The models then go
    // in reverse order: the item map refers to the set options.
    FConvertItem.reset();
    // Popping from the back fixes the order of destruction; clear() would leave it to the library.
    while (!FModels.empty())
        FModels.pop_back();
}

QString TConvertSession::EffectiveSectionName() const
{
    return FSectionName.isEmpty() ? QStringLiteral("Convert") : FSectionName;
}

void TConvertSession::SaveModels(const QString &fileName) const
{
    const QString section = EffectiveSectionName();
    for (TDataConvertModel *model : FModelOrder)
        model->SaveToFile(fileName, section);
}

void TConvertSession::LoadFromFile(const QString &fileName)
{
    // A name given twice would load as its first: refused before anything
    // takes the file as this session's.
    TMyIniFile(ExpandFileName(fileName)).CheckNamesGivenOnce(fileName);
    TTaskSession::LoadFromFile(fileName);
    const QString section = EffectiveSectionName();
    // The source options read their samples in their after-load step, with
    // only the models before them loaded: the order is part of the format.
    for (TDataConvertModel *model : FModelOrder) {
        // Loading and AfterLoad stay paired per model. Splitting them into two loops would run a
        // model's after-load step with later models already loaded.
        model->LoadFromFile(fileName, section);
        model->AfterLoad();
    }
    // Comes after the loop so that a convert type stored in the file wins over the one the
    // extension suggests.
    if (FConvertTypeOptions->ConvertType.isEmpty())
        FConvertTypeOptions->ConvertType = FFactory->GetConvertTypeOfExt(ExtractFileExt(fileName));
}

bool TConvertSession::IsEqual(const TTaskSession *session) const
{
    const auto *other = dynamic_cast<const TConvertSession *>(session);
    if (!other || other->FModelOrder.size() != FModelOrder.size())
        return false;
    // Compares position by position, which works because each constructor adds its models in the
    // same order.
    for (size_t i = 0; i < FModelOrder.size(); ++i) {
        if (!FModelOrder[i]->IsEqual(other->FModelOrder[i]))
            return false;
    }
    return true;
}

bool TConvertSession::IsEmpty() const
{
    if (!FFileName.isEmpty())
        return false;
    // Without a file name, a missing destination or zero items is enough to count as empty.
    return FDestSetOptions->GetDestText().isEmpty() || GetItemCount() == 0;
}

std::unique_ptr<TTaskSession> TConvertSession::NewEmptySession() const
{
    // The new session gets a clone of the type options, since a session owns its options and this
    // one keeps its own.
    return FFactory->NewSession(FConvertTypeOptions->Clone());
}

QString TConvertSession::GetDescription() const
{
    return QStringLiteral("From : ") + FSourceSetOptions->GetSourceText() + QStringLiteral("\r\n")
           + QStringLiteral("To : ") + FDestSetOptions->GetDestText();
}

int TConvertSession::GetItemCount() const
{
    return FItemMapOptions->GetItemCount();
}

void TConvertSession::ConfigOne(int itemIndex)
{
    // Reset before selecting: if SelectItem throws, the index must not still name the previous
    // item, or the executor would label the failure with that item's source text.
    FConfiguredItem = -1;
    FItemMapOptions->SelectItem(itemIndex);
    FConfiguredItem = itemIndex;
    for (TDataConvertModel *model : FModelOrder)
        TLog::Global()->Debug(model->GetDescription());
    FConvertItem->Batch = GetItemCount() > 1;
    // Fetched again for each item, after SelectItem, because the set options answer for the item
    // currently selected.
    FConvertItem->SourceOptions = FSourceSetOptions->ItemSourceOptions();
    FConvertItem->DestOptions = FDestSetOptions->ItemDestOptions();
    FConvertItem->RowsSelectOptions = FRowsSelectOptions;
    FConvertItem->MiscOptions = FMiscOptions;
    // Checked per item, as each item may read another file. With items a.csv and b.csv and the log
    // set to b.csv, the first passes and the second throws, with ConfiguredItem already at 1.
    if (IsSourceDataFile(FMiscOptions->LogFile))
        throw Exception(QStringLiteral("Log File can not set to Source Data File."));
}

bool TConvertSession::IsSourceDataFile(const QString &fileName) const
{
    const auto *file =
        FSourceSetOptions ? dynamic_cast<const TFileSourceOptions *>(FSourceSetOptions->ItemSourceOptions()) : nullptr;
    // False for a source that is not a file and for an empty name, so a session without a log file
    // passes.
    return file && !fileName.isEmpty() && file->GetSourceFile() == fileName;
}

bool TConvertSession::NeedConvertItem() const
{
    return FDestSetOptions->ItemDestOptions()->NeedConvert();
}

void TConvertSession::AfterConvertOne(int itemIndex)
{
    FItemMapOptions->AfterConvertOne(itemIndex);
}

QString TConvertSession::GetSourceItemName() const
{
    return FSourceSetOptions->ItemSourceOptions()->GetItemName();
}

QString TConvertSession::GetDestItemName() const
{
    return FDestSetOptions->ItemDestOptions()->GetDestItemName();
}
