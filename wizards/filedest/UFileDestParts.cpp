/*
 * Runs the page where the data file and encoding of a file export are chosen. A package finds the
 * widgets, the view wraps them, and the controllers copy their values to and from the options
 * model. The two child controllers influence each other through their parent: a change on the file
 * side passes the current path to the export controller, and a change on the export side can bring
 * a new file type that rewrites the extension in the file box. SetModel has to run before the UI
 * is bound, because InitUI reads FOptions.
 */
#include "wizards/filedest/UFileDestParts.h"

#include "wizards/frame/UControlEvents.h"
#include "platform/gui/DialogServices.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/filedest/UFileDestOptions.h"
#include "wizards/forms/UFileNameEdit.h"
#include "convert/filesource/UFileSourceOptions.h"
#include "foundation/UFileUtil.h"
#include "wizards/filedest/UFileViewerForm.h"
#include "wizards/frame/UFindComponent.h"
#include "wizards/frame/UUIPackage.h"
#include "foundation/URttiUtil.h"
#include "convert/USourceOptions.h"
#include "foundation/USystemUtil.h"

#include <QComboBox>
#include <QFileInfo>

namespace {
struct TFileTypeEntry
{
    const char *Type;
    const char *Ext;
    const char *Filter;
};

// Type is compared with lower-cased input, so a new entry has to be written in lower case there or
// it never matches. Ext carries no dot, because the callers put it after one.
const TFileTypeEntry FileTypes[] = {
    {"txt", "txt", "Text file (*.txt)|*.txt"},
    {"csv", "csv", "CSV file (*.csv)|*.csv"},
    {"tsv", "tsv", "TSV file (*.tsv)|*.tsv"},
    {"sql", "sql", "Sql file (*.sql)|*.sql"},
    {"xls (excel)", "xls", "Excel file (*.xls)|*.xls"},
    {"html", "html", "Html file (*.html)|*.html"},
    {"xml", "xml", "Xml file (*.xml)|*.xml"},
    {"sql loader file", "ctl", "Control file (*.ctl)|*.ctl"},
    {"xlsx (excel 2007)", "xlsx", "Excel 2007 file (*.xlsx)|*.xlsx"},
};

// Matches the whole type text, not the extension: "XLS (Excel)" finds the xls entry, while plain
// "xls" finds none and gives nullptr. The result points into the static table, so nobody frees it.
const TFileTypeEntry *FindFileType(const QString &type)
{
    const QString lower = type.toLower();
    for (const TFileTypeEntry &entry : FileTypes)
        if (lower == QLatin1String(entry.Type))
            return &entry;
    return nullptr;
}

// "Text file (*.txt)|*.txt" in the file dialog's own form.
QString DialogFilter(const QString &filter)
{
    const int bar = filter.indexOf(QLatin1Char('|'));
    return bar < 0 ? filter : filter.left(bar);
}
} // namespace

// ---------------------------------------------------------------------------

void TFileExportController::FileNameChanged(const QString &) {}

void TFileExportController::SourceChanged(TSourceOptions *) {}

// ---------------------------------------------------------------------------

void TDestFileUIPackage::Bind(QObject *owner)
{
    edtDataFile = FindComponentByName<TFileNameEdit>(owner, QStringLiteral("edtDataFile"));
    cbbEncoding = FindComponentOrRaise<QComboBox>(owner, QStringLiteral("cbbEncoding"));
}

TFileDestUIPackage::TFileDestUIPackage(const QString &destType)
    : FDestType(destType), FDestFilePart(std::make_unique<TDestFileUIPackage>()),
      FExportPart(TConvertSessionObjectFactory::As<TUIPackage>(
          RequireSessionObjectFactory().NewFileExportUIPackage(destType)))
{
}

TFileDestUIPackage::~TFileDestUIPackage() = default;

void TFileDestUIPackage::Bind(QObject *owner)
{
    FDestFilePart->Bind(owner);
    FExportPart->Bind(owner);
}

// ---------------------------------------------------------------------------

TDestFileView::TDestFileView(TDestFileUIPackage *uiPart)
    : FFileBox(uiPart->edtDataFile), FEncodingBox(uiPart->cbbEncoding)
{
    HookEvent(FEncodingBox, ChangeEvent, [this](QObject *sender) { DoChange(sender); });
    AddEvent(FEncodingBox, ChangeEvent);
    if (FFileBox) {
        HookEvent(FFileBox, ChangeEvent, [this](QObject *sender) { DoChange(sender); });
        AddEvent(FFileBox, ChangeEvent);
    }
}

QString TDestFileView::GetFileName() const
{
    return FFileBox ? FFileBox->text() : QString();
}

void TDestFileView::SetFileName(const QString &path)
{
    if (FFileBox)
        FFileBox->setText(path);
}

QString TDestFileView::GetEncoding() const
{
    return FEncodingBox->currentText();
}

void TDestFileView::SetEncoding(const QString &name)
{
    // findText gives -1 for a name that is not in the list, and setCurrentIndex(-1) then leaves
    // the box with nothing selected.
    FEncodingBox->setCurrentIndex(FEncodingBox->findText(name));
}

QString TDestFileView::DefaultExtOf(const QString &type)
{
    const TFileTypeEntry *entry = FindFileType(type);
    return entry ? QLatin1String(entry->Ext) : type.toLower();
}

QString TDestFileView::FilterOf(const QString &type)
{
    const TFileTypeEntry *entry = FindFileType(type);
    return entry ? QLatin1String(entry->Filter) : QString();
}

// Stores the extension that SetFileNameFromItem will use later, then cuts the current path after
// its last dot and puts the new extension there: "/out/orders.txt" with type "CSV" becomes
// "/out/orders.csv". An empty path or one without a dot is left as it is. On a page without a file
// box nothing is stored, so FDefaultExt stays empty.
void TDestFileView::SetFileType(const QString &type)
{
    if (!FFileBox)
        return;
    FDefaultExt = DefaultExtOf(type);
    FFileBox->Filter = DialogFilter(FilterOf(type));
    const QString path = GetFileName();
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (!path.isEmpty() && dot >= 0)
        SetFileName(path.left(dot + 1) + FDefaultExt);
}

// With "/data/old.csv" in the box and "csv" as the default extension, the item "Sales/Q1*" gives
// "/data/sales_q1_.csv". The item's slashes become underscores before the folder is joined on, so
// they cannot add a folder level.
void TDestFileView::SetFileNameFromItem(const QString &itemName)
{
    if (!FFileBox)
        return;
    QString name = itemName;
    for (QChar c : {QLatin1Char('*'), QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char('|')})
        name.replace(c, QLatin1Char('_'));
    name.remove(QLatin1Char('"'));
    name = name.toLower();
    const QString path = GetFileName();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? path.left(slash + 1) : DocumentsFolder() + QLatin1Char('/');
    SetFileName(folder + name + QLatin1Char('.') + FDefaultExt);
}

bool TDestFileView::Validate()
{
    if (!FFileBox)
        return true;
    const QString path = GetFileName();
    if (path.isEmpty()) {
        ShowMessage(QStringLiteral("Please input data file name."));
        FFileBox->setFocus();
        return false;
    }
    // An existing path is accepted here, before the creation attempt, so TryCreateFile runs only
    // where nothing exists yet.
    if (QFileInfo::exists(path))
        return true;
    const QString error = TryCreateFile(path);
    if (!error.isEmpty()) {
        ShowMessage(QStringLiteral("Can not create data file \"") + path + QStringLiteral("\" : ") + error);
        FFileBox->setFocus();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------

void TDestFileController::SetModel(TDataConvertModel *model)
{
    TDataConvertController::SetModel(model);
    FOptions = TRttiUtil::Cast<TDestFileOptions>(model);
}

void TDestFileController::InitUI()
{
    auto *package = CastPartUIPackage<TDestFileUIPackage>(GetUIPackage());
    // The view copies the widget pointers in its constructor, so the package must already be bound
    // to the page.
    SetView(std::make_unique<TDestFileView>(package));
    TDataConvertController::InitUI();
    // Read after the base's InitUI, so that a model without a path starts with what the box shows;
    // a path already in the model is kept.
    if (FOptions->DestFile.isEmpty())
        FOptions->DestFile = FileView()->GetFileName();
}

void TDestFileController::LoadSessionOptions()
{
    // Filling the boxes would otherwise count as user edits: a save set off by the file name would
    // copy the old encoding text into FOptions->Encoding before SetEncoding reads it.
    TViewEventsParked parked(FileView());
    FileView()->SetFileName(FOptions->DestFile);
    FileView()->SetEncoding(FOptions->Encoding);
}

void TDestFileController::SaveSessionOptions()
{
    FOptions->DestFile = FileView()->GetFileName();
    FOptions->Encoding = FileView()->GetEncoding();
}

void TDestFileController::SetFileType(const QString &type)
{
    FileView()->SetFileType(type);
}

void TDestFileController::SetFileNameFromItem(const QString &name)
{
    FileView()->SetFileNameFromItem(name);
}

TDestFileView *TDestFileController::FileView() const
{
    return static_cast<TDestFileView *>(GetView());
}

// ---------------------------------------------------------------------------

TFileDestController::TFileDestController(const QString &destType)
    : TFileDestController(destType, TConvertSessionObjectFactory::As<TFileExportController>(
                                        RequireSessionObjectFactory().NewFileExportController(destType)))
{
}

TFileDestController::TFileDestController(const QString &destType,
                                         std::unique_ptr<TFileExportController> exportController)
    : FDestType(destType), FDestFileController(std::make_unique<TDestFileController>()),
      FExportController(std::move(exportController))
{
    // These replace the parent's usual save-and-notify on a child's change.
    FDestFileController->OnChange = [this](QObject *sender) { DestFileChanged(sender); };
    FExportController->OnChange = [this](QObject *sender) { ExportChanged(sender); };
    AddSubController(FDestFileController.get());
    AddSubController(FExportController.get());
}

TFileDestController::~TFileDestController()
{
    FExportController.reset();
    FDestFileController.reset();
}

// Splits the model between the children, so each edits its own part of the same TFileDestOptions.
// It has to run before an export change or a new source arrives, as their handlers read FOptions
// unchecked.
void TFileDestController::SetModel(TDataConvertModel *model)
{
    TDestController::SetModel(model);
    FOptions = TRttiUtil::Cast<TFileDestOptions>(model);
    FDestFileController->SetModel(FOptions->DestFileOptions());
    FExportController->SetModel(FOptions->ExportOptions());
}

void TFileDestController::InitUIForSubControllers()
{
    auto *package = CastPartUIPackage<TFileDestUIPackage>(GetUIPackage());
    FDestFileController->BindUIPackage(package->DestFilePart());
    FExportController->BindUIPackage(package->ExportPart());
    // The proposal is for the page: with the view's events live it would be
    // saved over the file a loaded session holds. Only a destination without
    // a file yet takes it.
    {
        TViewEventsParked parked(FDestFileController->FileView());
        FDestFileController->SetFileNameFromItem(QStringLiteral("query"));
    }
    // The proposal was made with events parked, so no change event saves it; it is copied into the
    // model by hand when no file is set there.
    if (FOptions && FOptions->DestFileOptions()->DestFile.isEmpty())
        FOptions->DestFileOptions()->DestFile = FDestFileController->FileView()->GetFileName();
}

void TFileDestController::DestFileChanged(QObject *)
{
    FExportController->FileNameChanged(FDestFileController->FileView()->GetFileName());
}

// A non-empty type changes the extension in the file box, and OnViewChange is not called from
// here; only an empty type takes the ordinary OnViewChange path.
void TFileDestController::ExportChanged(QObject *sender)
{
    const QString type = FOptions->ExportOptions()->GetFileType();
    if (!type.isEmpty())
        FDestFileController->SetFileType(type);
    else
        OnViewChange(sender);
}

void TFileDestController::SourceChanged()
{
    TSourceOptions *source = SourceOptions();
    if (!source)
        return;
    auto *file = dynamic_cast<TFileSourceOptions *>(source);
    // A file source's item name is its file name: its own extension would
    // stay in front of the new one.
    QString base = FOptions->ManyToOne ? source->SecondItemNameText : source->GetItemName();
    // For instance "orders.txt" is cut to "orders", which then gives "orders.csv" rather than
    // "orders.txt.csv".
    if (file && !FOptions->ManyToOne)
        base = RemoveFileExt(base);
    FDestFileController->SetFileNameFromItem(base);
    // The clash arises when the box already has the source's folder and extension: for the source
    // "/d/orders.csv" the first proposal is "/d/orders.csv" again, so the second call makes it
    // "/d/orders_1.csv".
    if (file) {
        // Never propose the file the rows come from.
        if (FDestFileController->FileView()->GetFileName() == file->GetSourceFile())
            FDestFileController->SetFileNameFromItem(QString(base).replace(QLatin1Char('*'), QLatin1Char('_'))
                                                     + QStringLiteral("_1"));
    }
    // Read only now, after a possible second proposal, so the export part is told the final name.
    const QString path = FDestFileController->FileView()->GetFileName();
    FExportController->FileNameChanged(path);
    FExportController->SourceChanged(source);
}

// Excel and HTML results, matched without regard to case, open in the desktop's program instead of
// the built-in text viewer.
void TFileDestController::ViewTarget()
{
    const QString type = FDestType.toLower();
    if (type == QLatin1String("excel") || type == QLatin1String("html")) {
        OpenFileWithDesktop(FOptions->GetDestFile());
        return;
    }
    ShowFileViewer(FOptions->GetDestFile());
}
