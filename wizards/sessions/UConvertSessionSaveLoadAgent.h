// Loads, saves and closes a wizard's session for its view configuration:
// the pages are validated and saved into the session before the file is
// written, and the close question is asked only for a changed session.
#pragma once

#include "wizards/frame/UConvertSessionViewConfiguration.h"

class TSessionManager;

class TConvertSessionSaveLoadAgent : public TSessionSaveLoadAgent
{
public:
    void Load(const QString &fileName) override;
    // False (nothing saved) when a page refuses.
    bool Save() override;
    // Whether the wizard may close; a failure on the way never keeps it open.
    bool CanClose() override;

    // The manager that asks and saves (the application's unless set).
    TSessionManager *Manager = nullptr;

private:
    TSessionManager &SessionManager() const;
};
