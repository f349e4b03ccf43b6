#include "wizards/frame/UDataConvertController.h"

#include "platform/rtl/Exception.h"
#include "convert/UDataConvertModel.h"
#include "wizards/frame/UDataConvertView.h"
#include "foundation/ULog.h"
#include "wizards/frame/UUIPackage.h"

TDataConvertController::TDataConvertController() = default;

// The view goes with the controller; the children, the model and the UI
// package belong to others.
TDataConvertController::~TDataConvertController() = default;

void TDataConvertController::SaveSessionOptions()
{
}

void TDataConvertController::LoadSessionOptions()
{
}

void TDataConvertController::InitUI()
{
}

void TDataConvertController::InitUIForSubControllers()
{
    if (!FSubControllers.isEmpty())
        throw Exception(QStringLiteral("Should inherited InitUIForSubControllers for ") + ClassName());
}

bool TDataConvertController::Validate()
{
    return true;
}

void TDataConvertController::SetModel(TDataConvertModel *Model)
{
    FModel = Model;
}

void TDataConvertController::BindUIPackage(TUIPackage *UIPackage)
{
    FUIPackage = UIPackage;
    InitUI();
    if (FView)
        FView->OnChange = [this](QObject *Sender) { OnViewChange(Sender); };
    InitUIForSubControllers();
}

void TDataConvertController::OnViewChange(QObject *Sender)
{
    SaveSessionOptions();
    NotifyChange(Sender);
}

void TDataConvertController::NotifyChange(QObject *Sender)
{
    if (!OnChange)
        return;
    if (FModel)
        FModel->AfterLoad();
    OnChange(Sender);
}

void TDataConvertController::SetView(std::unique_ptr<TDataConvertView> View)
{
    FView = std::move(View);
}

void TDataConvertController::AddSubController(TDataConvertController *Controller)
{
    FSubControllers.append(Controller);
}

namespace {

// Runs one level of a load or save walk; a program exception is logged with
// this level's class and replaced by the walk's own message.
template <class Step>
void WalkLevel(TDataConvertController *Controller, const char *Operation, const char *Failure, Step step)
{
    try {
        step();
    } catch (const std::exception &e) {
        TLog::Global()->Error(QStringLiteral("Class: ") + Controller->ClassName() + QLatin1Char('.')
                              + QLatin1String(Operation) + QStringLiteral(", ") + ExceptionMessage(e));
        throw Exception(QLatin1String(Failure));
    }
}

} // namespace

void LoadControllerTree(TDataConvertController *Controller)
{
    WalkLevel(Controller, "LoadSessionOptions", "Can not load session", [&] {
        Controller->LoadSessionOptions();
        for (TDataConvertController *child : Controller->SubControllers())
            LoadControllerTree(child);
    });
}

void SaveControllerTree(TDataConvertController *Controller)
{
    WalkLevel(Controller, "SaveSessionOptions", "Can not save session", [&] {
        for (TDataConvertController *child : Controller->SubControllers())
            SaveControllerTree(child);
        Controller->SaveSessionOptions();
    });
}

bool ValidateControllerTree(TDataConvertController *Controller)
{
    if (Controller->GetView() && !Controller->GetView()->Validate())
        return false;
    if (!Controller->Validate())
        return false;
    for (TDataConvertController *child : Controller->SubControllers())
        if (!ValidateControllerTree(child))
            return false;
    return true;
}

void SaveControllerTreeAndNotify(TDataConvertController *Controller)
{
    SaveControllerTree(Controller);
    Controller->NotifyChange(nullptr);
}
