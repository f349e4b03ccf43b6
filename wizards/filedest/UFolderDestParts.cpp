/*
 * Runs the page for an export of many items into one folder. The packages find the folder and
 * encoding boxes, the view reads and writes them, and the folder controller moves their values to
 * and from TDestFolderOptions. The container controller joins this folder part to the export part
 * of the chosen format, handing each child its share of the model and of the package. SetModel has
 * to come first, because loading and saving read FOptions unchecked.
 */
#include "wizards/filedest/UFolderDestParts.h"

#include "wizards/frame/UControlEvents.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/filedest/UFileDestOptions.h"
#include "wizards/filedest/UFileDestParts.h"
#include "foundation/UFileUtil.h"
#include "wizards/frame/UFindComponent.h"
#include "wizards/filedest/UFolderContainOptions.h"
#include "wizards/frame/UUIPackage.h"
#include "foundation/URttiUtil.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

// Both boxes are required here, unlike the file box of a single-file page, so the view uses them
// without null tests.
void TDestFolderUIPackage::Bind(QObject *owner)
{
    edtDataFolder = FindComponentOrRaise<QLineEdit>(owner, QStringLiteral("edtDataFolder"));
    cbbEncoding = FindComponentOrRaise<QComboBox>(owner, QStringLiteral("cbbEncoding"));
}

TFolderContainUIPackage::TFolderContainUIPackage(const QString &destType)
    : FFolderPart(std::make_unique<TDestFolderUIPackage>()),
      FExportPart(TConvertSessionObjectFactory::As<TUIPackage>(
          RequireSessionObjectFactory().NewFileExportUIPackage(destType)))
{
}

TFolderContainUIPackage::~TFolderContainUIPackage() = default;

void TFolderContainUIPackage::Bind(QObject *owner)
{
    FFolderPart->Bind(owner);
    FExportPart->Bind(owner);
}

// ---------------------------------------------------------------------------

TDestFolderView::TDestFolderView(TDestFolderUIPackage *uiPart)
    : FFolderBox(uiPart->edtDataFolder), FEncodingBox(uiPart->cbbEncoding)
{
    // The default folder is shown and created before the change events are hooked, so this first
    // filling is not reported as a user's edit.
    const QString folder = TDestFolderOptions::DefaultFolder();
    FFolderBox->setText(folder);
    // mkdir makes only the last level, so the documents folder must already exist; if the export
    // folder is already there, the call just returns false.
    QDir().mkdir(folder);
    HookEvent(FFolderBox, ChangeEvent, [this](QObject *sender) { DoChange(sender); });
    AddEvent(FFolderBox, ChangeEvent);
    HookEvent(FEncodingBox, ChangeEvent, [this](QObject *sender) { DoChange(sender); });
    AddEvent(FEncodingBox, ChangeEvent);
}

QString TDestFolderView::GetFolder() const
{
    return FFolderBox->text();
}

void TDestFolderView::SetFolder(const QString &folder)
{
    FFolderBox->setText(folder);
}

QString TDestFolderView::GetEncoding() const
{
    return FEncodingBox->currentText();
}

void TDestFolderView::SetEncoding(const QString &name)
{
    // A name missing from the list gives -1, which leaves nothing selected.
    FEncodingBox->setCurrentIndex(FEncodingBox->findText(name));
}

// ---------------------------------------------------------------------------

void TDestFolderController::SetModel(TDataConvertModel *model)
{
    TDestController::SetModel(model);
    FOptions = TRttiUtil::Cast<TDestFolderOptions>(model);
}

void TDestFolderController::InitUI()
{
    auto *package = CastPartUIPackage<TDestFolderUIPackage>(GetUIPackage());
    SetView(std::make_unique<TDestFolderView>(package));
    TDestController::InitUI();
}

void TDestFolderController::LoadSessionOptions()
{
    // Parked so that showing the folder does not set off a save, which would overwrite
    // FOptions->Encoding with the box's old text before it is shown.
    TViewEventsParked parked(FolderView());
    FolderView()->SetFolder(FOptions->DestFolder);
    FolderView()->SetEncoding(FOptions->Encoding);
}

void TDestFolderController::SaveSessionOptions()
{
    FOptions->DestFolder = FolderView()->GetFolder();
    FOptions->Encoding = FolderView()->GetEncoding();
}

TDestFolderView *TDestFolderController::FolderView() const
{
    return static_cast<TDestFolderView *>(GetView());
}

// ---------------------------------------------------------------------------

TFolderContainController::TFolderContainController(const QString &destType)
    : TFolderContainController(destType, TConvertSessionObjectFactory::As<TFileExportController>(
                                             RequireSessionObjectFactory().NewFileExportController(destType)))
{
}

TFolderContainController::TFolderContainController(const QString &destType,
                                                   std::unique_ptr<TFileExportController> exportController)
    : FDestType(destType), FFolderController(std::make_unique<TDestFolderController>()),
      FExportController(std::move(exportController))
{
    AddSubController(FFolderController.get());
    AddSubController(FExportController.get());
}

// The children are owned here, as AddSubController gets only plain pointers, and both are gone
// before the base class is destroyed.
TFolderContainController::~TFolderContainController()
{
    FExportController.reset();
    FFolderController.reset();
}

void TFolderContainController::SetModel(TDataConvertModel *model)
{
    TDestSetContainController::SetModel(model);
    FOptions = TRttiUtil::Cast<TFolderContainOptions>(model);
    FFolderController->SetModel(FOptions->FolderOptions());
    FExportController->SetModel(FOptions->ExportOptions());
}

void TFolderContainController::InitUIForSubControllers()
{
    auto *package = CastPartUIPackage<TFolderContainUIPackage>(GetUIPackage());
    FFolderController->BindUIPackage(package->FolderPart());
    FExportController->BindUIPackage(package->ExportPart());
}

// Only the source is passed on and no file name is proposed, since each item's path is built by
// TFolderContainOptions::ItemFileName.
void TFolderContainController::SourceChanged(TSourceOptions *sourceOptions)
{
    FExportController->SourceChanged(sourceOptions);
}
