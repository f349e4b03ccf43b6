/*
 * Builds the controllers of a wizard and then serves as the hub between them. Init creates them,
 * resolves five of them to role interfaces, hands out the session's option objects and binds the
 * UI parts. Later a change on the source side, destination side or field map arrives through an
 * OnChange lambda and is passed on to the controllers that depend on it, while commands go to a
 * role interface, the form mapper or the save/load agent. Init has to run once before any command,
 * because the commands use the pointers it sets without checking them; the UI package must have
 * made its parts by then.
 */
#include "wizards/frame/UConvertSessionViewConfiguration.h"

#include "convert/UConvertMiscOptions.h"
#include "convert/UConvertRowsSelectOptions.h"
#include "convert/UConvertSession.h"
#include "convert/UItemMapOptions.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/frame/UConvertUIPackage.h"
#include "wizards/frame/UDataConvertController.h"
#include "convert/UDestSetOptions.h"
#include "wizards/frame/USessionControllerIntf.h"
#include "convert/USourceSetOptions.h"
#include "foundation/URttiUtil.h"

#include <QObject>

// The order of the calls is the order in which the trees load, save and validate. A controller has
// to outlive its entry here, since the list does not own it.
void TConvertSessionFormMapper::AddController(TDataConvertController *controller)
{
    FControllers.append(controller);
}

void TConvertSessionFormMapper::LoadAll()
{
    for (TDataConvertController *controller : FControllers)
        LoadControllerTree(controller);
}

void TConvertSessionFormMapper::SaveAll()
{
    for (TDataConvertController *controller : FControllers)
        SaveControllerTree(controller);
}

bool TConvertSessionFormMapper::ValidateAll()
{
    for (TDataConvertController *controller : FControllers)
        if (!ValidateControllerTree(controller))
            return false;
    // An empty list counts as valid.
    return true;
}

void TPlainSessionSaveLoadAgent::Load(const QString &fileName)
{
    // The session has to be read first, or the controllers would load the values from before the
    // file. If reading throws, no controller is touched.
    Session->LoadFromFile(fileName);
    FormMapper->LoadAll();
}

// ---------------------------------------------------------------------------

template <class Role>
Role *ControllerRole(TDataConvertController *controller, const char *roleName)
{
    // A cross-cast: the role is an interface beside the controller class, so the object's real
    // type decides. A null controller fails it too and is reported as "nil".
    if (auto *role = dynamic_cast<Role *>(controller))
        return role;
    TRttiUtil::RaiseCastError(QStringLiteral("TDataConvertController"), QLatin1String(roleName),
                              controller ? controller->ClassName() : QStringLiteral("nil"));
}

// Only the form mapper exists after construction, still empty; the controllers and the agent are
// null until Init.
TConvertSessionViewConfiguration::TConvertSessionViewConfiguration(TConvertSession *session,
                                                                   TConvertUIPackage *uiPackage)
    : FFormMapper(std::make_unique<TConvertSessionFormMapper>()), FSession(session), FUIPackage(uiPackage)
{
}

// The controllers (and their views) go with the list; the session and the
// UI package belong to the wizard.
TConvertSessionViewConfiguration::~TConvertSessionViewConfiguration() = default;

TDataConvertController *TConvertSessionViewConfiguration::Keep(std::unique_ptr<TObject> controller)
{
    auto typed = TConvertSessionObjectFactory::As<TDataConvertController>(std::move(controller));
    // Taken before the move, which empties the smart pointer. The address stays valid when the
    // vector grows, because only the owning pointers are moved.
    TDataConvertController *raw = typed.get();
    FControllers.push_back(std::move(typed));
    return raw;
}

void TConvertSessionViewConfiguration::Init()
{
    TConvertSessionObjectFactory &factory = RequireSessionObjectFactory();
    const TConvertTypeOptions &options = *FSession->ConvertTypeOptions();

    // Asked first so that a program without its own agent gets the plain one, whose Save returns
    // false and whose CanClose returns true.
    if (TConvertSessionObjectFactory::HasPartMaker(QStringLiteral("ConvertSessionSaveLoadAgent")))
        FSaveLoadAgent = TConvertSessionObjectFactory::As<TSessionSaveLoadAgent>(
            TConvertSessionObjectFactory::MakePart(QStringLiteral("ConvertSessionSaveLoadAgent")));
    else
        FSaveLoadAgent = std::make_unique<TPlainSessionSaveLoadAgent>();
    FSaveLoadAgent->FormMapper = FFormMapper.get();

    FSourceSetController = Keep(factory.NewSourceSetController(options));
    FSourceSetController->OnChange = [this](QObject *) { SourceChanged(); };
    FDestSetController = Keep(factory.NewDestSetController(options));
    FDestSetController->OnChange = [this](QObject *) { DestChanged(); };
    FItemMapController = Keep(factory.NewItemMapController(options));
    FFieldMapController = Keep(factory.NewFieldMapController(options));
    FFieldMapController->OnChange = [this](QObject *) { FieldMapChanged(); };
    FPreviewController = Keep(factory.NewPreviewController(options));
    // Made by part name, without the convert type's options, as is the run-options controller
    // below.
    FRowsSelectController = Keep(TConvertSessionObjectFactory::MakePart(QStringLiteral("ConvertRowsSelectController")));
    FExecuteController = Keep(factory.NewExcuteController(options));
    FMiscController = Keep(TConvertSessionObjectFactory::MakePart(QStringLiteral("ConvertMiscController")));

    // Resolved before any model is set: an OnChange raised from then on ends in SourceChanged,
    // DestChanged or FieldMapChanged, which call through these pointers.
    FDestSide = ControllerRole<TDestSideControllerIntf>(FDestSetController, "TDestSetController");
    FItemMap = ControllerRole<TItemMapControllerIntf>(FItemMapController, "TItemMapController");
    FFieldMap = ControllerRole<TFieldMapControllerIntf>(FFieldMapController, "TFieldMapController");
    FPreview = ControllerRole<TPreviewControllerIntf>(FPreviewController, "TPreviewController");
    FExecute = ControllerRole<TExecuteControllerIntf>(FExecuteController, "TConvertSessionExecuteController");

    // Follows the creation order, so the source and destination sides are handled before the maps
    // and the run options last.
    for (const auto &controller : FControllers)
        FFormMapper->AddController(controller.get());

    FSaveLoadAgent->Session = FSession;
    TSourceSetOptions *sourceSet = FSession->SourceSetOptions();
    TDestSetOptions *destSet = FSession->DestSetOptions();
    FSourceSetController->SetModel(sourceSet);
    FDestSetController->SetModel(destSet);
    // The destination side also gets the source set. The field map and the preview below work on
    // the item-level options inside the two sets, not on the sets themselves.
    FDestSide->SetSourceSetOptions(sourceSet);
    FItemMapController->SetModel(FSession->ItemMapOptions());
    FFieldMap->SetSourceOptions(sourceSet->ItemSourceOptions());
    FFieldMap->SetDestOptions(destSet->ItemDestOptions());
    FPreview->SetSourceOptions(sourceSet->ItemSourceOptions());
    FPreview->SetDestOptions(destSet->ItemDestOptions());
    FRowsSelectController->SetModel(FSession->RowsSelectOptions());
    FExecute->SetSession(FSession);
    FMiscController->SetModel(FSession->MiscOptions());

    // Binding follows the models, so each controller already has its data when it gets its
    // controls.
    FSourceSetController->BindUIPackage(FUIPackage->SourceArea());
    FDestSetController->BindUIPackage(FUIPackage->DestArea());
    FItemMapController->BindUIPackage(FUIPackage->ItemMap());
    FFieldMapController->BindUIPackage(FUIPackage->FieldMap());
    FPreviewController->BindUIPackage(FUIPackage->Preview());
    FRowsSelectController->BindUIPackage(FUIPackage->RowsSelect());
    // Set before the execute controller is bound, so the grid part already carries the
    // configuration at that point. Other kinds of execute package have no grid part and are passed
    // over; the configuration itself may be null.
    if (auto *execute = dynamic_cast<TNItemConvertExecuteUIPackage *>(FUIPackage->Execute()))
        execute->GridPart()->ColumnConfig = FUIPackage->ItemMapColumnConfig();
    FExecuteController->BindUIPackage(FUIPackage->Execute());
    FMiscController->BindUIPackage(FUIPackage->Misc());
}

void TConvertSessionViewConfiguration::SourceChanged()
{
    // The destination side hears of the new source first, then the two maps, and the preview last.
    FDestSide->SourceChanged();
    FItemMap->SourceSetChanged();
    FFieldMap->SourceChanged();
    FPreview->SourceChanged();
}

void TConvertSessionViewConfiguration::DestChanged()
{
    // The preview is not told here; it follows only when the field map controller raises its own
    // OnChange, which leads to FieldMapChanged.
    FItemMap->DestSetChanged();
    FFieldMap->DestChanged();
}

void TConvertSessionViewConfiguration::FieldMapChanged()
{
    FPreview->FieldMapChanged();
}

void TConvertSessionViewConfiguration::LoadSessionFile(const QString &fileName)
{
    FSaveLoadAgent->Load(fileName);
}

bool TConvertSessionViewConfiguration::SaveSession()
{
    return FSaveLoadAgent->Save();
}

bool TConvertSessionViewConfiguration::CanCloseSession()
{
    return FSaveLoadAgent->CanClose();
}

// Goes through the form mapper and bypasses the agent, unlike SaveSession.
void TConvertSessionViewConfiguration::SaveAll()
{
    FFormMapper->SaveAll();
}

void TConvertSessionViewConfiguration::Execute()
{
    // Neither ValidateAll nor SaveAll is called on the way; a caller that wants them runs them
    // first.
    FExecute->Execute();
}

void TConvertSessionViewConfiguration::Stop()
{
    FExecute->Stop();
}

void TConvertSessionViewConfiguration::ViewTarget()
{
    FDestSide->ViewTarget();
}
