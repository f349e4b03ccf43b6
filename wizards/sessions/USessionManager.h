// Saving a wizard's session: the close question, the save dialog and, when
// the user asks for it, the batch file that runs the saved session.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <memory>

class TBatchFileCreator;
class TTaskSession;

class TSessionManager : public TObject
{
public:
    explicit TSessionManager(TBatchFileCreator *batchFileCreator) : FBatchFileCreator(batchFileCreator) {}

    static bool AskSave(TTaskSession *session);
    // The save dialog, then the batch-file dialog when the user chose "Save
    // && Make Batch File"; true when the session's file exists.
    bool Save(TTaskSession *session);

    TBatchFileCreator *BatchFileCreator() const { return FBatchFileCreator; }

private:
    TBatchFileCreator *FBatchFileCreator;  // borrowed, may be absent
};

// The batch-file creator of the database programs over the two logon options
// (TDBLogonOption; either may be absent), and a session manager using a
// creator: what the application object makes and keeps for the run.
std::unique_ptr<TObject> NewLogonBatchFileCreator(TObject *sourceLogonOption, TObject *targetLogonOption);
std::unique_ptr<TObject> NewSessionManager(TObject *batchFileCreator);

// The application object's session manager and batch-file creator; raises
// when the application object made none. A process without an application
// object (a test) has a pair of this unit's own, over no logon options.
TSessionManager &ApplicationSessionManager();
TBatchFileCreator &ApplicationBatchFileCreator();
// Frees the process's own pair (a test starts again with a new one).
void ResetOwnSessionManager();
