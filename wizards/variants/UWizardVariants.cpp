/*
 * Chooses the wizard for a convert type and supplies what differs between the three kinds: source
 * pages, step captions, which UI part sits on which page, and what Next does. A Next handler
 * validates the controllers behind its page and shows the following page if they pass; otherwise
 * the page stays. Pages must be created before they are bound, and an optional page is a pointer
 * left null, which the later methods test to choose captions and the route.
 */
#include "wizards/variants/UWizardVariants.h"

#include "wizards/forms/UConvertDlg.h"
#include "convert/UConvertSession.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/frame/UConvertSessionViewConfiguration.h"
#include "convert/UConvertTypeOptions.h"
#include "convert/UConvertTypes.h"
#include "wizards/frame/UConvertUIPackage.h"
#include "wizards/frame/UDataConvertController.h"
#include "convert/UDestOptions.h"
#include "convert/UDestSetOptions.h"
#include "wizards/forms/UItemMapDlg.h"
#include "wizards/variants/UOpenUrlDlg.h"
#include "foundation/URttiUtil.h"
#include "wizards/frame/USessionControllerIntf.h"
#include "convert/USourceSetOptions.h"
#include "wizards/forms/USummaryDlg.h"
#include "platform/rtl/SysUtils.h"

namespace {

const QString UrlStoreType = QStringLiteral("Url");

} // namespace

// ---------------------------------------------------------------------------
// Shared steps

bool TConvertWizard::DestAndFieldMapValid()
{
    // The destination comes first, and a failure there ends the check before the field map is
    // looked at. The field map is saved only after both have passed, so the preview is not told of
    // a rejected map.
    if (!ValidateControllerTree(FViewConfiguration->DestSetController()))
        return false;
    if (!ValidateControllerTree(FViewConfiguration->FieldMapController()))
        return false;
    // The preview follows the field map.
    SaveControllerTreeAndNotify(FViewConfiguration->FieldMapController());
    return true;
}

void TConvertWizard::GoToSummary()
{
    // The session is handed over before the page comes up, so its description is current each time
    // the page is reached, also after going back and changing something.
    FSummaryPage->SetSession(FSession.get());
    ShowPage(FSummaryPage);
}

// ---------------------------------------------------------------------------
// One item to one item

void T1To1Wizard::CreateSourcePages()
{
    const TConvertTypeOptions &options = *ConvertTypeOptions();
    // Only this store type gets the extra page in front. Whichever page ends up first has its Back
    // button hidden, as nothing lies before it.
    if (options.SourceStoreType == UrlStoreType) {
        auto url = std::make_unique<TOpenUrlDlg>();
        url->ItemSourceType = options.SourceType;
        // The handler keeps a plain pointer to the wizard. That holds because the pages belong to
        // the host, which the wizard owns.
        url->OnNext = [this](TWizardDlg *page) { UrlPageNext(page); };
        FUrlPage = static_cast<TOpenUrlDlg *>(AddPage(std::move(url)));
    }
    FSourcePage = AddPage(NewPage(options.SourceType, QStringLiteral("Source")));
    FSourcePage->OnNext = [this](TWizardDlg *page) { SourcePageNext(page); };
    (FUrlPage ? static_cast<TWizardDlg *>(FUrlPage) : FSourcePage)->HideBack();
}

void T1To1Wizard::CreateExtraPages()
{
}

void T1To1Wizard::SetStepCaptions()
{
    // The captions follow the route Next takes: five steps with the Url page, four without. A page
    // added to the route needs its step at the same place here.
    if (FUrlPage) {
        AddStep(QStringLiteral("Url"), QStringLiteral("Open Url"));
        AddStep(QStringLiteral("Source"), QStringLiteral("Config Source"));
    } else {
        AddStep(QStringLiteral("Source"), QStringLiteral("Open Source"));
    }
    AddStep(QStringLiteral("Target"), QStringLiteral("Set Target"));
    AddStep(QStringLiteral("Summary"), QStringLiteral("Summary"));
    AddStep(QStringLiteral("Convert"), QStringLiteral("Convert Data"));
}

void T1To1Wizard::BindPages()
{
    // A page can carry several parts: the destination page also holds the field map, and the
    // Summary page holds row selection, Misc and the preview.
    TConvertUIPackage *package = UIPackage();
    package->SourceArea()->Bind(FSourcePage);
    package->DestArea()->Bind(DestPage());
    package->FieldMap()->Bind(DestPage());
    package->RowsSelect()->Bind(SummaryPage());
    package->Misc()->Bind(SummaryPage());
    package->Preview()->Bind(SummaryPage());
    package->Execute()->Bind(ConvertPage());
}

void T1To1Wizard::UrlPageNext(TWizardDlg *)
{
    // A refused check leaves the Url page up. DownloadCheck can also raise when the download
    // fails, and then the source page is not shown either.
    if (!FUrlPage->DownloadCheck())
        return;
    ShowPage(FSourcePage);
    // The downloaded file becomes the source item, so the user need not pick it again. A
    // controller without this interface is passed over, and no item is selected.
    if (auto *source = dynamic_cast<TSourceSideControllerIntf *>(ViewConfiguration()->SourceSetController()))
        source->SelectSourceItem(FUrlPage->SaveToFileName());
}

void T1To1Wizard::SourcePageNext(TWizardDlg *)
{
    if (ValidateControllerTree(ViewConfiguration()->SourceSetController()))
        ShowPage(DestPage());
}

void T1To1Wizard::DestPageNext(TWizardDlg *)
{
    if (DestAndFieldMapValid())
        GoToSummary();
}

void T1To1Wizard::ShowSummary()
{
    // With a Url page the wizard comes up there and not on the Summary page, so the user passes
    // the download check on the way to the Summary.
    if (!FUrlPage) {
        TConvertWizard::ShowSummary();
        return;
    }
    ShowModal(FUrlPage);
}

// ---------------------------------------------------------------------------
// Many items

TNItemWizard::TNItemWizard(std::unique_ptr<TConvertTypeOptions> options)
    : TConvertWizard(std::move(options)),
      FHasSourceFirstPage(TConvertSessionObjectFactory::IsFileType(SetTypeToItemType(ConvertTypeOptions()->SourceType)))
{
}

void TNItemWizard::CreateSourcePages()
{
    const QString &sourceType = ConvertTypeOptions()->SourceType;
    FSourceSetPage = AddPage(NewPage(sourceType, QStringLiteral("SourceSet")));
    FSourceSetPage->OnNext = [this](TWizardDlg *page) { SourceSetPageNext(page); };
    // File sources get a second page for the source settings of an item. For other sources the
    // pointer stays null, and Next on the set page leads straight to the destination.
    if (FHasSourceFirstPage) {
        FSourceFirstPage = AddPage(NewPage(sourceType, QStringLiteral("SourceFirst")));
        FSourceFirstPage->OnNext = [this](TWizardDlg *page) { SourceFirstPageNext(page); };
    }
}

void TNItemWizard::BindSourcePages()
{
    TUIPackage *area = UIPackage()->SourceArea();
    // The source area of a many-item type must also offer the choice and item source parts.
    // Another package here is a setup error, raised with the actual class name.
    auto *sourceSet = dynamic_cast<TNItemSourceSetUIPackageIntf *>(area);
    if (!sourceSet)
        TRttiUtil::RaiseCastError(QStringLiteral("TUIPackage"), QStringLiteral("TNItemSourceSetUIPackage"),
                                  area->ClassName());
    // The choice of items goes on the set page; the item source part is bound only if its page was
    // made.
    sourceSet->ChoicePart()->Bind(FSourceSetPage);
    if (FSourceFirstPage)
        sourceSet->ItemSourcePart()->Bind(FSourceFirstPage);
}

void TNItemWizard::SourceSetPageNext(TWizardDlg *)
{
    TDataConvertController *source = ViewConfiguration()->SourceSetController();
    auto *nItem = dynamic_cast<TNItemSourceSideControllerIntf *>(source);
    if (!nItem)
        TRttiUtil::RaiseCastError(QStringLiteral("TDataConvertController"),
                                  QStringLiteral("TNItemSourceSetController"), source->ClassName());
    // The choice is saved before validating, so the source tree is checked against the items now
    // chosen. If the check fails, the choice stays saved and the page stays up.
    SaveControllerTreeAndNotify(nItem->ChoiceController());
    if (!ValidateControllerTree(source))
        return;
    // The first chosen item becomes the current one, so the next pages show
    // its columns.
    Session()->SourceSetOptions()->SelectItem(0);
    // Saved again, now as a whole tree and after SelectItem, so that what follows the source is
    // told with the first item current. With three items chosen that is index 0, not the last one
    // clicked.
    SaveControllerTreeAndNotify(source);
    ShowPage(FSourceFirstPage ? FSourceFirstPage : DestPage());
}

void TNItemWizard::SourceFirstPageNext(TWizardDlg *)
{
    if (ValidateControllerTree(ViewConfiguration()->SourceSetController()))
        ShowPage(DestPage());
}

// --- Many similar items into one

void TNTo1Wizard::CreateExtraPages()
{
}

void TNTo1Wizard::SetStepCaptions()
{
    // Five steps for file sources, four for others; the condition matches the one that creates the
    // second source page.
    AddStep(QStringLiteral("Open Source"), QStringLiteral("Open Source Set"));
    if (HasSourceFirstPage())
        AddStep(QStringLiteral("Source Config"), QStringLiteral("Config Source"));
    AddStep(QStringLiteral("Target"), QStringLiteral("Set Target"));
    AddStep(QStringLiteral("Summary"), QStringLiteral("Summary"));
    AddStep(QStringLiteral("Convert"), QStringLiteral("Convert Data"));
}

void TNTo1Wizard::BindPages()
{
    BindSourcePages();
    TConvertUIPackage *package = UIPackage();
    package->DestArea()->Bind(DestPage());
    package->FieldMap()->Bind(DestPage());
    package->Misc()->Bind(SummaryPage());
    package->RowsSelect()->Bind(SummaryPage());
    package->Preview()->Bind(SummaryPage());
    package->Execute()->Bind(ConvertPage());
}

// Writes into the session's own options, so it cannot run before the session exists.
void TNTo1Wizard::AfterSessionCreated()
{
    // One writer serves all source items.
    Session()->DestSetOptions()->ItemDestOptions()->ManyToOne = true;
}

void TNTo1Wizard::DestPageNext(TWizardDlg *)
{
    if (DestAndFieldMapValid())
        GoToSummary();
}

// --- Many items into as many

void TNToNWizard::CreateExtraPages()
{
    // Made directly and not through NewPage, since the map page does not depend on an item type.
    auto map = std::make_unique<TItemMapDlg>();
    map->OnNext = [this](TWizardDlg *page) { MapPageNext(page); };
    FMapPage = AddPage(std::move(map));
}

void TNToNWizard::SetStepCaptions()
{
    // Six steps for file sources, five for others: the Map step stands between Target and Summary,
    // as DestPageNext and MapPageNext walk.
    AddStep(QStringLiteral("Open Source"), QStringLiteral("Open Source Set"));
    if (HasSourceFirstPage())
        AddStep(QStringLiteral("Config Source"), QStringLiteral("Config Source Set"));
    AddStep(QStringLiteral("Target"), QStringLiteral("Set Target Set"));
    AddStep(QStringLiteral("Map"), QStringLiteral("Map Items"));
    AddStep(QStringLiteral("Summary"), QStringLiteral("Summary"));
    AddStep(QStringLiteral("Convert"), QStringLiteral("Convert Data"));
}

void TNToNWizard::BindPages()
{
    BindSourcePages();
    // Unlike in the other two wizards, the preview part is not bound to the Summary page here,
    // while the item map gets a page of its own.
    TConvertUIPackage *package = UIPackage();
    package->DestArea()->Bind(DestPage());
    package->FieldMap()->Bind(DestPage());
    package->ItemMap()->Bind(FMapPage);
    package->RowsSelect()->Bind(SummaryPage());
    package->Misc()->Bind(SummaryPage());
    package->Execute()->Bind(ConvertPage());
    TRttiUtil::Cast<TConvertExecuteUIPackage>(package->Execute())->SetViewLastCaption();
}

void TNToNWizard::DestPageNext(TWizardDlg *)
{
    if (DestAndFieldMapValid())
        ShowPage(FMapPage);
}

void TNToNWizard::MapPageNext(TWizardDlg *)
{
    // Only the item map is checked here; source, destination and field map were checked by Next on
    // their own pages.
    if (ValidateControllerTree(ViewConfiguration()->ItemMapController()))
        GoToSummary();
}

// ---------------------------------------------------------------------------

std::unique_ptr<TConvertWizard> NewConvertWizard(std::unique_ptr<TConvertTypeOptions> options)
{
    std::unique_ptr<TConvertWizard> wizard;
    // The options must not be null. The kind is asked before the move, as the chosen wizard takes
    // the options over; whatever is neither many-to-many nor many-to-one becomes a one-item
    // wizard.
    if (options->IsNToN())
        wizard = std::make_unique<TNToNWizard>(std::move(options));
    else if (options->IsNTo1())
        wizard = std::make_unique<TNTo1Wizard>(std::move(options));
    else
        wizard = std::make_unique<T1To1Wizard>(std::move(options));
    // If Init raises, the unique_ptr frees the half-built wizard and the caller gets the
    // exception.
    wizard->Init();
    return wizard;
}

std::unique_ptr<TConvertWizard> NewConvertWizard(const QString &convertType)
{
    return NewConvertWizard(TConvertTypeOptions::CreateFromConvertType(convertType));
}

std::unique_ptr<TConvertWizard> NewConvertWizardForSessionFile(const QString &fileName)
{
    // The file's own section names its kind; a file without one is known by
    // its extension (the session object factory's rule for loading).
    std::unique_ptr<TConvertTypeOptions> options = TConvertTypeOptions::CreateFromSessionFile(fileName);
    // Null means that the file does not name its kind, so the extension decides.
    if (!options)
        options = TConvertTypeOptions::CreateFromConvertType(
            RequireSessionObjectFactory().GetConvertTypeOfExt(ExtractFileExt(fileName)));
    // The file has served only to find the kind; the caller still has to call LoadSessionFile to
    // load its settings.
    return NewConvertWizard(std::move(options));
}
