#include "wizards/sessions/USessionManager.h"

#include "platform/rtl/SysUtils.h"
#include "convert/UConvertApp.h"
#include "database/UDBConvertApp.h"
#include "database/UDBLogon.h"
#include "database/UDBLogonOption.h"
#include "database/UDBObjectFactory.h"
#include "wizards/sessions/ULogonBatchFileCreator.h"
#include "wizards/sessions/USessionSaver.h"
#include "convert/UTaskSession.h"

namespace {

struct TOwnPair
{
    std::unique_ptr<TObject> Creator;
    std::unique_ptr<TObject> Manager;
};

TOwnPair &ownPair()
{
    static TOwnPair pair;
    return pair;
}

TObject *LogonOptionOf(TDBObjectFactory *side)
{
    return side && side->GetDBLogon() ? side->GetDBLogon()->GetDBLogonOption() : nullptr;
}

TConvertApp *CurrentApp()
{
    return dynamic_cast<TConvertApp *>(TApp::CurrentInstance());
}

TOwnPair &OwnPair()
{
    TOwnPair &pair = ownPair();
    if (!pair.Manager) {
        TObject *source = nullptr;
        TObject *target = nullptr;
        if (auto *app = dynamic_cast<TDBConvertApp *>(CurrentApp())) {
            source = LogonOptionOf(app->SourceSide());
            target = LogonOptionOf(app->TargetSide());
        }
        pair.Creator = NewLogonBatchFileCreator(source, target);
        pair.Manager = NewSessionManager(pair.Creator.get());
    }
    return pair;
}

} // namespace

bool TSessionManager::AskSave(TTaskSession *session)
{
    TSessionSaver saver(session);
    return saver.AskSave();
}

bool TSessionManager::Save(TTaskSession *session)
{
    TSessionSaver saver(session);
    saver.ShowSaveDialog();
    const bool saved = FileExists(session->FileName());
    if (saved && saver.BatchChosen() && FBatchFileCreator)
        FBatchFileCreator->ExecuteForSession(session->FileName());
    return saved;
}

std::unique_ptr<TObject> NewLogonBatchFileCreator(TObject *sourceLogonOption, TObject *targetLogonOption)
{
    return std::make_unique<TLogonBatchFileCreator>(dynamic_cast<TDBLogonOption *>(sourceLogonOption),
                                                    dynamic_cast<TDBLogonOption *>(targetLogonOption));
}

std::unique_ptr<TObject> NewSessionManager(TObject *batchFileCreator)
{
    return std::make_unique<TSessionManager>(dynamic_cast<TBatchFileCreator *>(batchFileCreator));
}

TSessionManager &ApplicationSessionManager()
{
    if (TConvertApp *app = CurrentApp())
        if (auto *manager = dynamic_cast<TSessionManager *>(app->SessionManager()))
            return *manager;
    return static_cast<TSessionManager &>(*OwnPair().Manager);
}

TBatchFileCreator &ApplicationBatchFileCreator()
{
    if (TConvertApp *app = CurrentApp())
        if (auto *creator = dynamic_cast<TBatchFileCreator *>(app->BatchFileCreator()))
            return *creator;
    return static_cast<TBatchFileCreator &>(*OwnPair().Creator);
}

void ResetOwnSessionManager()
{
    ownPair().Manager.reset();
    ownPair().Creator.reset();
}
