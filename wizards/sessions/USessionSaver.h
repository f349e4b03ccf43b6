// One save of a session: the question whether a changed session is saved
// before its wizard closes, and the save dialog that saves it.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class TTaskSession;

class TSessionSaver : public TObject
{
public:
    explicit TSessionSaver(TTaskSession *session) : FSession(session) {}

    // True when the session is not empty, differs from its file and the user
    // answers Yes to "Save changed session now?".
    bool AskSave();
    // The save dialog; the session is saved into the chosen file, with the
    // note whether its source and target were one file (TSessionSidesNote).
    void ShowSaveDialog();

    bool BatchChosen() const { return FBatchChosen; }

private:
    void NoteSides(const QString &fileName);

    TTaskSession *FSession;
    bool FBatchChosen = false;
};

// True when saving the session would change what its file holds. Both the
// session and a fresh load of its file are written into copies of the file
// and the copies compared, so that what the file cannot tell apart (a query's
// line breaks typed as LF and read back as CR LF, blanks around a value typed
// by hand) never counts as a change. A session without a file is changed.
bool SessionDiffersFromFile(const TTaskSession &session);
