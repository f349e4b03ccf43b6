#include "USessionManager.h"

#include "SysUtils.h"
#include "UConvertApp.h"
#include "UDBConvertApp.h"
#include "UDBLogon.h"
#include "UDBLogonOption.h"
#include "UDBObjectFactory.h"
#include "ULogonBatchFileCreator.h"
#include "USessionSaver.h"
#include "UTaskSession.h"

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

TObject *LogonOptionOf(TDBObjectFactory *Side)
{
    return Side && Side->GetDBLogon() ? Side->GetDBLogon()->GetDBLogonOption() : nullptr;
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

bool TSessionManager::AskSave(TTaskSession *Session)
{
    TSessionSaver saver(Session);
    return saver.AskSave();
}

bool TSessionManager::Save(TTaskSession *Session)
{
    TSessionSaver saver(Session);
    saver.ShowSaveDialog();
    const bool saved = FileExists(Session->FileName());
    if (saved && saver.BatchChosen() && FBatchFileCreator)
        FBatchFileCreator->ExecuteForSession(Session->FileName());
    return saved;
}

std::unique_ptr<TObject> NewLogonBatchFileCreator(TObject *SourceLogonOption, TObject *TargetLogonOption)
{
    return std::make_unique<TLogonBatchFileCreator>(dynamic_cast<TDBLogonOption *>(SourceLogonOption),
                                                    dynamic_cast<TDBLogonOption *>(TargetLogonOption));
}

std::unique_ptr<TObject> NewSessionManager(TObject *BatchFileCreator)
{
    return std::make_unique<TSessionManager>(dynamic_cast<TBatchFileCreator *>(BatchFileCreator));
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
