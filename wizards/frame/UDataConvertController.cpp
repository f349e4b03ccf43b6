/*
 * Binds a wizard part's controller to its UI package and moves values between its view and its
 * model. A user change travels from the view's OnChange to OnViewChange, which saves into the
 * model and then tells the controller's own listener. The free functions walk the sub-controller
 * tree by recursion: loading goes parent first, saving goes children first, and validation stops
 * at the first failure.
 */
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
    // A leaf controller passes; the raise makes a subclass that adds children but forgets to bind
    // them fail at binding time.
    if (!FSubControllers.isEmpty())
        throw Exception(QStringLiteral("Should inherited InitUIForSubControllers for ") + ClassName());
}

bool TDataConvertController::Validate()
{
    return true;
}

void TDataConvertController::SetModel(TDataConvertModel *model)
{
    FModel = model;
}

void TDataConvertController::BindUIPackage(TUIPackage *uiPackage)
{
    FUIPackage = uiPackage;
    // The package must be stored first, since InitUI makes the view from it, and the hook below
    // needs the view to exist. A view passed to SetView after binding is not hooked.
    InitUI();
    if (FView)
        FView->OnChange = [this](QObject *sender) { OnViewChange(sender); };
    InitUIForSubControllers();
}

void TDataConvertController::OnViewChange(QObject *sender)
{
    SaveSessionOptions();
    NotifyChange(sender);
}

void TDataConvertController::NotifyChange(QObject *sender)
{
    // Without a listener the model's AfterLoad is skipped as well.
    if (!OnChange)
        return;
    // The model settles first, so the listener reads its state after AfterLoad.
    if (FModel)
        FModel->AfterLoad();
    OnChange(sender);
}

void TDataConvertController::SetView(std::unique_ptr<TDataConvertView> view)
{
    FView = std::move(view);
}

void TDataConvertController::AddSubController(TDataConvertController *controller)
{
    FSubControllers.append(controller);
}

namespace {

// Runs one level of a load or save walk; a program exception is logged with
// this level's class and replaced by the walk's own message.
template <class Step>
void WalkLevel(TDataConvertController *controller, const char *operation, const char *failure, Step step)
{
    // Errors pass through every level on the way up: a failure in a grandchild is logged three
    // times, first with its own message, then twice with the walk's message.
    try {
        step();
    } catch (const std::exception &e) {
        TLog::Global()->Error(QStringLiteral("Class: ") + controller->ClassName() + QLatin1Char('.')
                              + QLatin1String(operation) + QStringLiteral(", ") + ExceptionMessage(e));
        throw Exception(QLatin1String(failure));
    }
}

} // namespace

void LoadControllerTree(TDataConvertController *controller)
{
    WalkLevel(controller, "LoadSessionOptions", "Can not load session", [&] {
        controller->LoadSessionOptions();
        for (TDataConvertController *child : controller->SubControllers())
            LoadControllerTree(child);
    });
}

void SaveControllerTree(TDataConvertController *controller)
{
    WalkLevel(controller, "SaveSessionOptions", "Can not save session", [&] {
        for (TDataConvertController *child : controller->SubControllers())
            SaveControllerTree(child);
        controller->SaveSessionOptions();
    });
}

bool ValidateControllerTree(TDataConvertController *controller)
{
    // The user's input in the view is checked before the controller and its children; a controller
    // without a view goes straight to its own check.
    if (controller->GetView() && !controller->GetView()->Validate())
        return false;
    if (!controller->Validate())
        return false;
    for (TDataConvertController *child : controller->SubControllers())
        if (!ValidateControllerTree(child))
            return false;
    return true;
}

void SaveControllerTreeAndNotify(TDataConvertController *controller)
{
    SaveControllerTree(controller);
    // Not reached when saving raises, so the listener hears only of a complete save.
    controller->NotifyChange(nullptr);
}
