/*
 * Supplies packages, views and controllers that do no conversion work but record the calls they
 * get, so that tests can compare the order of events with a list. RegisterSyntheticParts puts
 * makers under part names, and the test factory maps the Table and Query types to such names. A
 * package finds its controls in Bind; only after that can a controller's InitUI put a view on the
 * first of them. The trace, the two role sets and the execute action are shared by the whole
 * process, so WizardTest::SetUp empties them.
 */
#include "SyntheticParts.h"

#include "wizards/frame/UControlEvents.h"
#include "convert/UConvertTypeOptions.h"
#include "shell/product/UDatabasePageForms.h"

#include <QSet>

namespace synthetic {

// Lives for the whole process and is handed out by reference. Building and freeing a wizard write
// here too, so a test that compares the whole list has to clear it just before the step it checks.
QStringList &Trace()
{
    static QStringList trace;
    return trace;
}

// Looked up at each Validate call, so a test can add or clear a role while its wizard is alive.
QSet<QString> &Refusing()
{
    static QSet<QString> roles;
    return roles;
}

QSet<QString> &FailingLoads()
{
    static QSet<QString> roles;
    return roles;
}

std::function<void()> &OnExecute()
{
    static std::function<void()> action;
    return action;
}

// --- Packages

TPackage::~TPackage()
{
    Trace() << QStringLiteral("free package ") + FRole;
}

void TPackage::Bind(QObject *Owner)
{
    // A second Bind replaces the pointers of the first. They are not owned, and the trace line
    // comes last, so it is missing when a lookup throws.
    FFound.clear();
    for (const QString &name : FControls)
        FFound << FindComponentOrRaise(Owner, name);
    Trace() << QStringLiteral("bind ") + FRole + QStringLiteral(" to ") + Owner->objectName();
}

TSourceSetPackage::TSourceSetPackage()
    : FChoice(std::make_unique<TPackage>(QStringLiteral("SourceChoice"), QStringList{QStringLiteral("grdTableList")})),
      FItem(std::make_unique<TPackage>(QStringLiteral("SourceItem"), QStringList()))
{
}

// The result is this package's own address under another type: it may be compared, but not
// dereferenced, since no column configuration lives there.
TItemMapColumnConfig *TItemMapPackage::ColumnConfig() const
{
    // Only its identity matters here.
    return reinterpret_cast<TItemMapColumnConfig *>(const_cast<TItemMapPackage *>(this));
}

// --- View

TView::TView(QString Role, QObject *Control) : FRole(std::move(Role))
{
    // OnChange wins where the control has it, and OnClick is the fallback. The tests trigger combo
    // boxes through activated and tables through cellClicked.
    const QString event = HasControlEvent(Control, QStringLiteral("OnChange")) ? QStringLiteral("OnChange")
                                                                               : QStringLiteral("OnClick");
    HookEvent(Control, event, [this](QObject *sender) { DoChange(sender); });
    AddEvent(Control, event);
}

TView::~TView()
{
    Trace() << QStringLiteral("free view ") + FRole;
}

// --- Controller

TController::TController(QString Role, bool WithChoice) : FRole(std::move(Role))
{
    if (WithChoice) {
        // The child's role is derived from the parent's: "Source" gives "SourceChoice", the role
        // of the choice package too. It is built without a choice of its own, so the nesting ends
        // here.
        FChoice = std::make_unique<TController>(FRole + QStringLiteral("Choice"));
        // Only a raw pointer is passed on; FChoice keeps the ownership.
        AddSubController(FChoice.get());
    }
}

TController::~TController()
{
    // The body runs before the members are freed, so "Source.free" comes ahead of
    // "SourceChoice.free".
    Say(QStringLiteral("free"));
}

void TController::Say(const QString &What) const
{
    Trace() << FRole + QLatin1Char('.') + What;
}

void TController::SaveSessionOptions() { Say(QStringLiteral("Save")); }

void TController::LoadSessionOptions()
{
    // Written before the throw, so a failing load still leaves its entry.
    Say(QStringLiteral("Load"));
    if (FailingLoads().contains(FRole))
        throw Exception(FRole + QStringLiteral(" cannot load"));
}

void TController::InitUI()
{
    // The cast gives null for TSourceSetPackage, and Control() gives null for a package without
    // controls. In both cases there is no view, but the "Bind" entry is still written.
    auto *package = dynamic_cast<TPackage *>(GetUIPackage());
    if (package && package->Control())
        SetView(std::make_unique<TView>(FRole, package->Control()));
    Say(QStringLiteral("Bind"));
}

void TController::InitUIForSubControllers()
{
    if (!FChoice)
        return;
    // With a TSourceSetPackage the child is bound to the choice part and so gets a view on
    // "grdTableList"; with another package it shares the parent's.
    auto *area = dynamic_cast<TNItemSourceSetUIPackageIntf *>(GetUIPackage());
    FChoice->BindUIPackage(area ? area->ChoicePart() : GetUIPackage());
}

bool TController::Validate()
{
    Say(QStringLiteral("Validate"));
    return !Refusing().contains(FRole);
}

void TController::SetModel(TDataConvertModel *Model)
{
    TDataConvertController::SetModel(Model);
    Say(QStringLiteral("SetModel"));
}

// These calls drop their arguments and record the bare method name, which the tests compare
// literally.
void TController::SelectSourceItem(const QString &) { Say(QStringLiteral("SelectSourceItem")); }
void TController::SetSourceSetOptions(TSourceSetOptions *) { Say(QStringLiteral("SetSourceSetOptions")); }
void TController::SourceChanged() { Say(QStringLiteral("SourceChanged")); }
void TController::ViewTarget() { Say(QStringLiteral("ViewTarget")); }
void TController::SourceSetChanged() { Say(QStringLiteral("SourceSetChanged")); }
void TController::DestSetChanged() { Say(QStringLiteral("DestSetChanged")); }
void TController::UpdateNewItemNames() { Say(QStringLiteral("UpdateNewItemNames")); }
void TController::SetSourceOptions(TSourceOptions *) { Say(QStringLiteral("SetSourceOptions")); }
void TController::SetDestOptions(TDestOptions *) { Say(QStringLiteral("SetDestOptions")); }
void TController::DestChanged() { Say(QStringLiteral("DestChanged")); }
void TController::FieldMapChanged() { Say(QStringLiteral("FieldMapChanged")); }
void TController::SetSession(TConvertSession *) { Say(QStringLiteral("SetSession")); }

bool TController::Execute()
{
    // Recorded ahead of the action, so a run that throws is in the trace as well. The action runs
    // inside this call, and its exception passes straight to the caller.
    Say(QStringLiteral("Execute"));
    if (OnExecute())
        OnExecute()();
    return true;
}

// Records the request only; a running action goes on until it returns by itself.
void TController::Stop() { Say(QStringLiteral("Stop")); }

// --- Factory

std::unique_ptr<QObject> TWizardTestFactory::NewDialog(const QString &ItemType, const QString &PageName)
{
    // The program's own choice of page forms.
    const QString form = DatabasePageForm(ItemType, PageName);
    if (!form.isEmpty())
        return MakeForm(form);
    return TConvertSessionObjectFactory::NewDialog(ItemType, PageName);
}

std::unique_ptr<TObject> TWizardTestFactory::NewFieldMapController(const TConvertTypeOptions &Options)
{
    if (Options.DestType == QLatin1String("Table"))
        return std::make_unique<TController>(QStringLiteral("FieldMap"));
    return TConvertSessionObjectFactory::NewFieldMapController(Options);
}

void TWizardTestFactory::RegisterPartClasses()
{
    ModelsFactory::RegisterPartClasses();
    // Both types share one package name; its maker tells them apart by Args.Type. Only "Table" is
    // registered as a destination.
    for (const char *type : {"Table", "Query"}) {
        RegisterSource(QLatin1String(type), QStringLiteral("SourceUIPackage"), QStringLiteral("SynthSourceUIPackage"));
        RegisterSource(QLatin1String(type), QStringLiteral("SourceController"), QStringLiteral("SynthController"));
    }
    RegisterDest(QStringLiteral("Table"), QStringLiteral("DestUIPackage"), QStringLiteral("SynthDestUIPackage"));
    RegisterDest(QStringLiteral("Table"), QStringLiteral("DestController"), QStringLiteral("SynthController"));
}

namespace {

using F = TConvertSessionObjectFactory;

void Package(const char *Name, const char *Role, QStringList Controls)
{
    // The maker runs long after this call, so it captures its own copies of the role and the
    // control names.
    const QString role = QLatin1String(Role);
    F::RegisterPartMaker(QLatin1String(Name), [role, Controls](const TPartArgs &) {
        return std::make_unique<TPackage>(role, Controls);
    });
}

void Controller(const char *Name, const char *Role, bool WithChoice = false)
{
    const QString role = QLatin1String(Role);
    F::RegisterPartMaker(QLatin1String(Name), [role, WithChoice](const TPartArgs &) {
        return std::make_unique<TController>(role, WithChoice);
    });
}

} // namespace

void RegisterSyntheticParts()
{
    F::RegisterPartMaker(QStringLiteral("SynthSourceUIPackage"), [](const TPartArgs &Args) {
        const QString control = Args.Type == QLatin1String("Query") ? QStringLiteral("edtSql")
                                                                   : QStringLiteral("cbbSourceTable");
        return std::make_unique<TPackage>(QStringLiteral("Source"), QStringList{control});
    });
    F::RegisterPartMaker(QStringLiteral("NItemSourceSetUIPackage"),
                         [](const TPartArgs &) { return std::make_unique<TSourceSetPackage>(); });
    Package("SynthDestUIPackage", "Dest", {QStringLiteral("cbbDestTable")});
    Package("NItemDestSetUIPackage", "Dest", {QStringLiteral("grdTableList")});
    Package("NullItemMapUIPackage", "ItemMap", {});
    F::RegisterPartMaker(QStringLiteral("ItemMapUIPackage"),
                         [](const TPartArgs &) { return std::make_unique<TItemMapPackage>(); });
    Package("FieldMapUIPackage", "FieldMap", {QStringLiteral("grdFields")});
    Package("GridPreviewUIPackage", "Preview", {QStringLiteral("grdPreview")});
    // Serves as source and as destination controller, so its "Side" entries do not tell which of
    // the two wrote them.
    Controller("SynthController", "Side");
    Controller("1ItemSourceSetController", "Source");
    // The only controller with a choice child, hence the "SourceChoice" entries in wizards with a
    // source set.
    Controller("NItemSourceSetController", "Source", true);
    Controller("1ItemDestSetController", "Dest");
    Controller("NItemDestSetController", "Dest");
    Controller("NullItemMapController", "ItemMap");
    Controller("NToNItemMapController", "ItemMap");
    Controller("NullFieldMapController", "FieldMap");
    Controller("GridPreviewController", "Preview");
    Controller("NullPreviewController", "Preview");
    Controller("ConvertSessionExecuteController", "Execute");
    Controller("NItemConvertSessionExecuteController", "Execute");
    Controller("ConvertRowsSelectController", "RowsSelect");
    Controller("ConvertMiscController", "Misc");
}

void WizardTest::SetUp()
{
    ModelsTest::SetUp();
    RegisterSyntheticParts();
    // The frame's own tests close wizards without a save question; the
    // program's agent (which asks) is tested with the session saving.
    F::UnregisterPartMaker(QStringLiteral("ConvertSessionSaveLoadAgent"));
    WizardFactory = std::make_unique<TWizardTestFactory>();
    WizardFactory->Init();
    // Cleared last, so that nothing left by an earlier test or written during the setup remains.
    Trace().clear();
    Refusing().clear();
    FailingLoads().clear();
    OnExecute() = nullptr;
}

void WizardTest::TearDown()
{
    // The action may hold references to locals of the test body, which are gone by now, so it is
    // dropped before anything else is freed.
    OnExecute() = nullptr;
    WizardFactory.reset();
    ModelsTest::TearDown();
}

} // namespace synthetic
