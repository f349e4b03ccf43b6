/*
 * Makes the UI parts of a session's pages and fills them with pointers to the controls found by
 * name. Init creates the parts, most of them through the factory according to the convert type,
 * and Bind then lets each part look up its own controls. Init has to come before Bind, which uses
 * every part unchecked. The control pointers are borrowed from the form and stay null until their
 * part is bound.
 */
#include "wizards/frame/UConvertUIPackage.h"

#include "convert/UConvertSessionObjectFactory.h"
#include "convert/UConvertTypeOptions.h"
#include "wizards/forms/UFileNameEdit.h"
#include "wizards/frame/UFindComponent.h"
#include "foundation/URttiUtil.h"
#include "wizards/frame/USessionControllerIntf.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

// Each control is looked up by name and class, so renaming one in the form means changing the
// string here. A lookup that raises ends the binding, and the fields after it keep their former
// values.
void TConvertRowsSelectUIPackage::Bind(QObject *owner)
{
    cbbConvertRows = FindComponentOrRaise<QComboBox>(owner, QStringLiteral("cbbConvertRows"));
    edtConvertRows = FindComponentOrRaise<QSpinBox>(owner, QStringLiteral("edtConvertRows"));
    edtSkipRows = FindComponentOrRaise<QSpinBox>(owner, QStringLiteral("edtSkipRows"));
    lblSkipRows = FindComponentOrRaise<QLabel>(owner, QStringLiteral("lblSkipRows"));
}

void TConvertMiscUIPackage::Bind(QObject *owner)
{
    edtErrorsToAllow = FindComponentOrRaise<QSpinBox>(owner, QStringLiteral("edtErrorsToAllow"));
    edtLogFile = FindComponentOrRaise<TFileNameEdit>(owner, QStringLiteral("edtLogFile"));
}

void TOutputUIPackage::Bind(QObject *owner)
{
    pbConvert = FindComponentOrRaise<QProgressBar>(owner, QStringLiteral("pbConvert"));
    lblMessage = FindComponentOrRaise<QLabel>(owner, QStringLiteral("lblMessage"));
    lblNotify = FindComponentOrRaise<QLabel>(owner, QStringLiteral("lblNotify"));
    lblPercent = FindComponentOrRaise<QLabel>(owner, QStringLiteral("lblPercent"));
    memOutput = FindComponentOrRaise<QPlainTextEdit>(owner, QStringLiteral("memOutput"));
}

// The output part is made here, so Output() is usable before Bind, though its controls are still
// null.
TConvertExecuteUIPackage::TConvertExecuteUIPackage() : FOutput(std::make_unique<TOutputUIPackage>()) {}
TConvertExecuteUIPackage::~TConvertExecuteUIPackage() = default;

void TConvertExecuteUIPackage::Bind(QObject *owner)
{
    // The output controls are searched under the same owner as the view button, so both have to be
    // on one page.
    FOutput->Bind(owner);
    btnView = FindComponentOrRaise<QPushButton>(owner, QStringLiteral("btnView"));
}

void TConvertExecuteUIPackage::SetViewLastCaption()
{
    // Needs a bound package, since btnView is null before Bind. The ampersand makes V the button's
    // shortcut letter.
    btnView->setText(QStringLiteral("&View Last"));
}

void TGridBatchOutputUIPackage::Bind(QObject *owner)
{
    grdTables = FindComponentOrRaise<QTableWidget>(owner, QStringLiteral("grdTables"));
}

void TProgressBatchOutputUIPackage::Bind(QObject *owner)
{
    pbBatch = FindComponentOrRaise<QProgressBar>(owner, QStringLiteral("pbBatch"));
    lblBatchMessage = FindComponentOrRaise<QLabel>(owner, QStringLiteral("lblBatchMessage"));
    lblBatchNotify = FindComponentOrRaise<QLabel>(owner, QStringLiteral("lblBatchNotify"));
    lblBatchPercent = FindComponentOrRaise<QLabel>(owner, QStringLiteral("lblBatchPercent"));
}

// Both parts are made although Bind fills only one. That lets the column configuration be stored
// in the grid part before it is known which kind of page will be bound.
TNItemConvertExecuteUIPackage::TNItemConvertExecuteUIPackage()
    : FGrid(std::make_unique<TGridBatchOutputUIPackage>()),
      FProgress(std::make_unique<TProgressBatchOutputUIPackage>())
{
}

TNItemConvertExecuteUIPackage::~TNItemConvertExecuteUIPackage() = default;

void TNItemConvertExecuteUIPackage::Bind(QObject *owner)
{
    TConvertExecuteUIPackage::Bind(owner);
    // This lookup returns null for a missing grid, so it can serve as the test. With "grdTables"
    // on the page FGridMode becomes true and pbBatch and its labels are never looked up; without
    // it grdTables stays unset. Check GridMode() before using either part's controls.
    if (FindComponentByName<QTableWidget>(owner, QStringLiteral("grdTables"))) {
        FGrid->Bind(owner);
        FGridMode = true;
    } else {
        FProgress->Bind(owner);
        FGridMode = false;
    }
}

// ---------------------------------------------------------------------------

TConvertUIPackage::TConvertUIPackage(const TConvertTypeOptions *options) : FConvertTypeOptions(options) {}
TConvertUIPackage::~TConvertUIPackage() = default;

// The options pointer is dereferenced here and must still be valid. A second call would replace
// the parts and delete those already handed out.
void TConvertUIPackage::Init()
{
    TConvertSessionObjectFactory &factory = RequireSessionObjectFactory();
    const TConvertTypeOptions &options = *FConvertTypeOptions;
    FSourceArea = TConvertSessionObjectFactory::As<TUIPackage>(factory.NewSourceAreaUIPackage(options));
    FDestArea = TConvertSessionObjectFactory::As<TUIPackage>(factory.NewDestAreaUIPackage(options));
    FItemMap = TConvertSessionObjectFactory::As<TUIPackage>(factory.NewItemMapUIPackage(options));
    FFieldMap = TConvertSessionObjectFactory::As<TUIPackage>(factory.NewFieldMapUIPackage(options));
    FPreview = TConvertSessionObjectFactory::As<TUIPackage>(factory.NewPreviewUIPackage(options));
    // Rows selection and run options have one fixed class each, whatever the convert type, so the
    // factory is not asked.
    FRowsSelect = std::make_unique<TConvertRowsSelectUIPackage>();
    FExecute = TConvertSessionObjectFactory::As<TUIPackage>(factory.NewExecuteUIPackage(options));
    FMisc = std::make_unique<TConvertMiscUIPackage>();
}

void TConvertUIPackage::Bind(QObject *owner)
{
    // The casts give all the entries of the braced list one pointer type, without which the loop
    // would not compile. If one part raises, those after it stay unbound.
    for (TUIPackage *part : {FSourceArea.get(), FDestArea.get(), FItemMap.get(), FFieldMap.get(), FPreview.get(),
                             static_cast<TUIPackage *>(FRowsSelect.get()), FExecute.get(),
                             static_cast<TUIPackage *>(FMisc.get())})
        part->Bind(owner);
}

TItemMapColumnConfig *TConvertUIPackage::ItemMapColumnConfig() const
{
    // Having a column configuration is an optional ability of the item-map part, found by a
    // cross-cast. Before Init the part is null, the cast gives null and so does this method.
    auto *holder = dynamic_cast<TItemMapColumnConfigHolderIntf *>(FItemMap.get());
    return holder ? holder->ColumnConfig() : nullptr;
}

void TBatchConvertUIPackage::Init()
{
    // The base has to run first: it makes both the execute part and the item-map part that the
    // lines below connect.
    TConvertUIPackage::Init();
    auto *execute = dynamic_cast<TNItemConvertExecuteUIPackage *>(Execute());
    // A many-to-many session cannot do without the grid part, so an execute package of another
    // class stops Init with an error naming the class found.
    if (!execute)
        TRttiUtil::RaiseCastError(QStringLiteral("TConvertExecuteUIPackage"),
                                  QStringLiteral("TNItemConvertExecuteUIPackage"), Execute()->ClassName());
    execute->GridPart()->ColumnConfig = ItemMapColumnConfig();
}
