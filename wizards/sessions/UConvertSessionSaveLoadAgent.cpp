#include "wizards/sessions/UConvertSessionSaveLoadAgent.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/Exception.h"

#include "convert/UConvertSession.h"
#include "wizards/sessions/USessionManager.h"

TSessionManager &TConvertSessionSaveLoadAgent::SessionManager() const
{
    return Manager ? *Manager : ApplicationSessionManager();
}

void TConvertSessionSaveLoadAgent::Load(const QString &fileName)
{
    Session->LoadFromFile(fileName);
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
    try {
        FormMapper->SaveAll();
        // The question itself copes with a saved file that cannot be read
        // back: it then asks.
        if (!TSessionManager::AskSave(Session))
            return true;
    } catch (const std::exception &) {
        // The pages could not give their values: nothing to save.
        return true;
    }
    if (!FormMapper->ValidateAll())
        return false;
    try {
        SessionManager().Save(Session);
        return true;
    } catch (const std::exception &e) {
        // The save the user asked for failed: the wizard stays open with its
        // session, and the next close asks again.
        ShowError(ExceptionMessage(e));
        return false;
    }
}
