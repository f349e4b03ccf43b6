// The wiring of a wizard's eight top controllers to one session: they are
// made in a fixed order (source side, destination side, item map, field map,
// preview, rows selection, execute, run options), listen to the ones they
// depend on, get their models and are bound to their parts of the wizard's
// UI package. The form mapper keeps that order for the whole-session load,
// save and validate; the save/load agent loads, saves and closes the session.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QObject;
class TConvertSession;
class TConvertUIPackage;
class TDataConvertController;
class TDestSideControllerIntf;
class TExecuteControllerIntf;
class TFieldMapControllerIntf;
class TItemMapControllerIntf;
class TPreviewControllerIntf;

class TConvertSessionFormMapper : public TObject
{
public:
    void AddController(TDataConvertController *controller);
    void LoadAll();
    void SaveAll();
    // False at the first controller tree that fails; later ones are not asked.
    bool ValidateAll();
    const QList<TDataConvertController *> &Controllers() const { return FControllers; }

private:
    QList<TDataConvertController *> FControllers; // borrowed
};

// Loads, saves and closes the session of a wizard. The program's agent (the
// one registered as the part "ConvertSessionSaveLoadAgent") asks for file
// names and the close question; without one, TPlainSessionSaveLoadAgent
// loads and never asks.
class TSessionSaveLoadAgent : public TObject
{
public:
    TConvertSession *Session = nullptr;
    TConvertSessionFormMapper *FormMapper = nullptr;

    // The session reads the file, then every controller tree loads.
    virtual void Load(const QString &fileName) = 0;
    virtual bool Save() = 0;
    virtual bool CanClose() = 0;
};

class TPlainSessionSaveLoadAgent : public TSessionSaveLoadAgent
{
public:
    void Load(const QString &fileName) override;
    bool Save() override { return false; }
    bool CanClose() override { return true; }
};

class TConvertSessionViewConfiguration : public TObject
{
public:
    // Keeps both (not owned). Init makes, wires and binds the controllers.
    TConvertSessionViewConfiguration(TConvertSession *session, TConvertUIPackage *uiPackage);
    ~TConvertSessionViewConfiguration() override;
    void Init();

    void LoadSessionFile(const QString &fileName);
    bool SaveSession();
    bool CanCloseSession();
    void SaveAll();
    void Execute();
    void Stop();
    void ViewTarget();

    TDataConvertController *SourceSetController() const { return FSourceSetController; }
    TDataConvertController *DestSetController() const { return FDestSetController; }
    TDataConvertController *ItemMapController() const { return FItemMapController; }
    TDataConvertController *FieldMapController() const { return FFieldMapController; }
    TDataConvertController *PreviewController() const { return FPreviewController; }
    TDataConvertController *RowsSelectController() const { return FRowsSelectController; }
    TDataConvertController *ExecuteController() const { return FExecuteController; }
    TDataConvertController *MiscController() const { return FMiscController; }
    TConvertSessionFormMapper *FormMapper() const { return FFormMapper.get(); }
    TSessionSaveLoadAgent *SaveLoadAgent() const { return FSaveLoadAgent.get(); }
    TConvertSession *Session() const { return FSession; }
    TConvertUIPackage *UIPackage() const { return FUIPackage; }

private:
    TDataConvertController *Keep(std::unique_ptr<TObject> controller);
    void SourceChanged();
    void DestChanged();
    void FieldMapChanged();

    TDataConvertController *FSourceSetController = nullptr;
    TDataConvertController *FDestSetController = nullptr;
    TDataConvertController *FItemMapController = nullptr;
    TDataConvertController *FFieldMapController = nullptr;
    TDataConvertController *FPreviewController = nullptr;
    std::unique_ptr<TConvertSessionFormMapper> FFormMapper;
    TConvertSession *FSession;
    TConvertUIPackage *FUIPackage;
    std::unique_ptr<TSessionSaveLoadAgent> FSaveLoadAgent;
    TDataConvertController *FRowsSelectController = nullptr;
    TDataConvertController *FExecuteController = nullptr;
    TDataConvertController *FMiscController = nullptr;
    // Owns the eight controllers, in creation order.
    std::vector<std::unique_ptr<TDataConvertController>> FControllers;

    TDestSideControllerIntf *FDestSide = nullptr;
    TItemMapControllerIntf *FItemMap = nullptr;
    TFieldMapControllerIntf *FFieldMap = nullptr;
    TPreviewControllerIntf *FPreview = nullptr;
    TExecuteControllerIntf *FExecute = nullptr;
};

// The role interface of a controller, or the cast error naming the role.
template <class Role>
Role *ControllerRole(TDataConvertController *controller, const char *roleName);
