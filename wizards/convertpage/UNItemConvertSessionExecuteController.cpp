/*
 * Chooses where the progress over the items is shown and leaves the display of the single item to
 * the base class. InitUI builds one of two batch outputers from the bound package, keeps it, and
 * lends it to the base's executor. The destructor takes it back from the executor before freeing
 * it.
 */
#include "wizards/convertpage/UNItemConvertSessionExecuteController.h"

#include "wizards/frame/UUIPackage.h"
#include "convert/UConvertSession.h"
#include "convert/UConvertSessionExecutor.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "convert/UConvertTypeOptions.h"
#include "wizards/frame/UConvertUIPackage.h"
#include "wizards/progress/UGridBatchOutputer.h"
#include "wizards/progress/UProgressBatchOutputer.h"

TNItemConvertSessionExecuteController::TNItemConvertSessionExecuteController() = default;

TNItemConvertSessionExecuteController::~TNItemConvertSessionExecuteController()
{
    // The executor must not report to an outputer that is gone.
    if (Executor())
        Executor()->SetBatchOutputer(nullptr);
    // The base destructor, which frees the executor, runs after this body, so the executor was
    // still alive above.
    FBatchOutputer.reset();
}

void TNItemConvertSessionExecuteController::InitUI()
{
    FPackage = CastPartUIPackage<TNItemConvertExecuteUIPackage>(GetUIPackage());
    if (FPackage->GridMode()) {
        // The outputer writes into the item map's grid, at its columns
        // (TItemMapGrid, the outputer's default).
        auto grid = std::make_unique<TGridBatchOutputer>(TGridBatchColumns());
        grid->SetGrid(FPackage->GridPart()->grdTables);
        FBatchOutputer = std::move(grid);
    } else {
        TProgressBatchOutputUIPackage *part = FPackage->ProgressPart();
        auto progress = std::make_unique<TProgressBatchOutputer>();
        // The word depends on the session's source type, so SetSession has to run before InitUI
        // for it to be filled.
        const QString itemsWord =
            Session() ? TConvertSessionObjectFactory::GetItemsWord(Session()->ConvertTypeOptions()->SourceType)
                      : QString();
        progress->SetControls(part->pbBatch, part->lblBatchMessage, part->lblBatchNotify, part->lblBatchPercent,
                              itemsWord);
        FBatchOutputer = std::move(progress);
    }
    // The executor gets a bare pointer; FBatchOutputer keeps the object alive.
    Executor()->SetBatchOutputer(FBatchOutputer.get());
    TConvertSessionExecuteController::InitUI();
}
