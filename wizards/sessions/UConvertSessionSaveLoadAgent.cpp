#include "wizards/sessions/UConvertSessionSaveLoadAgent.h"

#include "convert/UConvertSession.h"
#include "wizards/sessions/USessionManager.h"

TSessionManager &TConvertSessionSaveLoadAgent::SessionManager() const
{
    return Manager ? *Manager : ApplicationSessionManager();
}

void TConvertSessionSaveLoadAgent::Load(const QString &FileName)
{
    Session->LoadFromFile(FileName);
    FormMapper->LoadAll();
}

bool TConvertSessionSaveLoadAgent::Save()
{
    if (!FormMapper->ValidateAll())
        return false;
    FormMapper->SaveAll();
    return SessionManager().Save(Session);
}

bool TConvertSessionSaveLoadAgent::CanClose()
{
    bool result = true;
    try {
        FormMapper->SaveAll();
        if (TSessionManager::AskSave(Session)) {
            result = FormMapper->ValidateAll();
            if (result)
                SessionManager().Save(Session);
        }
    } catch (const std::exception &) {
        // The wizard closes with the answer as it stood.
    }
    return result;
}
