// Base of every controller of a wizard page part: it moves values between its
// view and one option model of the session, and has a tree of sub-controllers
// that the load, save and validate walks visit. A controller owns its view
// (made by InitUI from the bound UI package); the model, the UI package and
// the sub-controllers are borrowed (the subclass that makes a child owns it).
#pragma once

#include "platform/rtl/RtlObject.h"
#include "wizards/frame/UNotifyEventMap.h"

#include <QList>

#include <memory>

class TDataConvertModel;
class TDataConvertView;
class TUIPackage;

class TDataConvertController : public TObject
{
public:
    TDataConvertController();
    TDataConvertController(const TDataConvertController &) = delete;
    TDataConvertController &operator=(const TDataConvertController &) = delete;
    ~TDataConvertController() override;

    // Copies the view's values into the model; nothing in the base.
    virtual void SaveSessionOptions();
    // Shows the model's values in the view; nothing in the base.
    virtual void LoadSessionOptions();
    // Makes the view from the bound UI package; nothing in the base.
    virtual void InitUI();
    // Binds the sub-controllers to the parts of this controller's package.
    // The base raises when there are sub-controllers: every controller with
    // children must do this itself.
    virtual void InitUIForSubControllers();
    // Checks the model's values; true in the base.
    virtual bool Validate();
    // Keeps the model; subclasses keep a checked typed reference too.
    virtual void SetModel(TDataConvertModel *model);

    // Keeps the package, makes the view, hooks the view's change to
    // OnViewChange, binds the children.
    void BindUIPackage(TUIPackage *uiPackage);
    // The view changed: save it into the model, then tell the listener.
    void OnViewChange(QObject *sender);
    // Tells the listener (after the model's AfterLoad) when there is one.
    void NotifyChange(QObject *sender);

    TUIPackage *GetUIPackage() const { return FUIPackage; }
    TDataConvertModel *GetModel() const { return FModel; }
    TDataConvertView *GetView() const { return FView.get(); }
    const QList<TDataConvertController *> &SubControllers() const { return FSubControllers; }

    // The change listener; empty unless the view configuration or a parent sets it.
    TNotifyEvent OnChange;

protected:
    void SetView(std::unique_ptr<TDataConvertView> view);
    void AddSubController(TDataConvertController *controller);

private:
    TUIPackage *FUIPackage = nullptr;
    TDataConvertModel *FModel = nullptr;
    std::unique_ptr<TDataConvertView> FView;
    QList<TDataConvertController *> FSubControllers;
};

// The controller's LoadSessionOptions, then each child's tree in order.
// Each level logs "Class: <class>.LoadSessionOptions, <message>" at error
// level for a program exception and raises "Can not load session".
void LoadControllerTree(TDataConvertController *controller);
// Each child's tree in order, then the controller itself (children first, so
// a parent reads what its children wrote); "Can not save session" likewise.
void SaveControllerTree(TDataConvertController *controller);
// False at the first view, controller or child that fails.
bool ValidateControllerTree(TDataConvertController *controller);
// SaveControllerTree, then the controller's NotifyChange with no sender.
void SaveControllerTreeAndNotify(TDataConvertController *controller);
