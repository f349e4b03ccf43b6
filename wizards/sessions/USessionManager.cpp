/*
 * Saves a session through TSessionSaver and hands out the session manager and batch-file creator
 * in use. The two Application functions take them from the running TConvertApp or, without one,
 * from a static pair that is made on first use. When the user chose a batch file in the save
 * dialog, Save passes the session's file name on to the creator.
 */
#include "wizards/sessions/USessionManager.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UConvertApp.h"
#include "database/UDBLogonOption.h"
#include "wizards/sessions/ULogonBatchFileCreator.h"
#include "wizards/sessions/USessionSaver.h"
#include "convert/UTaskSession.h"

namespace {

// The pair of a process without an application object (a test).
struct TOwnPair
{
    std::unique_ptr<TObject> Creator;
    std::unique_ptr<TObject> Manager;
};

// Gives the pair as it stands, perhaps empty, so that ResetOwnSessionManager can clear it without
// first making one. OwnPair is the call that fills it.
TOwnPair &ownPair()
{
    static TOwnPair pair;
    return pair;
}

TOwnPair &OwnPair()
{
    TOwnPair &pair = ownPair();
    if (!pair.Manager) {
        pair.Creator = NewLogonBatchFileCreator(nullptr, nullptr);
        // The manager keeps a plain pointer to the creator, so the creator has to exist first.
        pair.Manager = NewSessionManager(pair.Creator.get());
    }
    return pair;
}

TConvertApp *CurrentApp()
{
    return dynamic_cast<TConvertApp *>(TApp::CurrentInstance());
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
    // The file on disk decides, so a cancelled dialog still gives true for a session that already
    // has its file.
    const bool saved = FileExists(session->FileName());
    if (saved && saver.BatchChosen() && FBatchFileCreator)
        FBatchFileCreator->ExecuteForSession(session->FileName());
    return saved;
}

std::unique_ptr<TObject> NewLogonBatchFileCreator(TObject *sourceLogonOption, TObject *targetLogonOption)
{
    // A null argument and an object of another class both arrive as null.
    return std::make_unique<TLogonBatchFileCreator>(dynamic_cast<TDBLogonOption *>(sourceLogonOption),
                                                    dynamic_cast<TDBLogonOption *>(targetLogonOption));
}

std::unique_ptr<TObject> NewSessionManager(TObject *batchFileCreator)
{
    return std::make_unique<TSessionManager>(dynamic_cast<TBatchFileCreator *>(batchFileCreator));
}

TSessionManager &ApplicationSessionManager()
{
    TConvertApp *app = CurrentApp();
    if (!app)
        return static_cast<TSessionManager &>(*OwnPair().Manager);
    auto *manager = dynamic_cast<TSessionManager *>(app->SessionManager());
    if (!manager)
        throw Exception(QStringLiteral("The application object made no session manager."));
    return *manager;
}

TBatchFileCreator &ApplicationBatchFileCreator()
{
    TConvertApp *app = CurrentApp();
    if (!app)
        return static_cast<TBatchFileCreator &>(*OwnPair().Creator);
    auto *creator = dynamic_cast<TBatchFileCreator *>(app->BatchFileCreator());
    if (!creator)
        throw Exception(QStringLiteral("The application object made no batch-file creator."));
    return *creator;
}

void ResetOwnSessionManager()
{
    // The manager goes first because it points to the creator.
    ownPair().Manager.reset();
    ownPair().Creator.reset();
}
