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

void TConvertRowsSelectUIPackage::Bind(QObject *Owner)
{
    cbbConvertRows = FindComponentOrRaise<QComboBox>(Owner, QStringLiteral("cbbConvertRows"));
    edtConvertRows = FindComponentOrRaise<QSpinBox>(Owner, QStringLiteral("edtConvertRows"));
    edtSkipRows = FindComponentOrRaise<QSpinBox>(Owner, QStringLiteral("edtSkipRows"));
    lblSkipRows = FindComponentOrRaise<QLabel>(Owner, QStringLiteral("lblSkipRows"));
}

void TConvertMiscUIPackage::Bind(QObject *Owner)
{
    edtErrorsToAllow = FindComponentOrRaise<QSpinBox>(Owner, QStringLiteral("edtErrorsToAllow"));
    edtLogFile = FindComponentOrRaise<TFileNameEdit>(Owner, QStringLiteral("edtLogFile"));
}

void TOutputUIPackage::Bind(QObject *Owner)
{
    pbConvert = FindComponentOrRaise<QProgressBar>(Owner, QStringLiteral("pbConvert"));
    lblMessage = FindComponentOrRaise<QLabel>(Owner, QStringLiteral("lblMessage"));
    lblNotify = FindComponentOrRaise<QLabel>(Owner, QStringLiteral("lblNotify"));
    lblPercent = FindComponentOrRaise<QLabel>(Owner, QStringLiteral("lblPercent"));
    memOutput = FindComponentOrRaise<QPlainTextEdit>(Owner, QStringLiteral("memOutput"));
}

TConvertExecuteUIPackage::TConvertExecuteUIPackage() : FOutput(std::make_unique<TOutputUIPackage>()) {}
TConvertExecuteUIPackage::~TConvertExecuteUIPackage() = default;

void TConvertExecuteUIPackage::Bind(QObject *Owner)
{
    FOutput->Bind(Owner);
    btnView = FindComponentOrRaise<QPushButton>(Owner, QStringLiteral("btnView"));
}

void TConvertExecuteUIPackage::SetViewLastCaption()
{
    btnView->setText(QStringLiteral("&View Last"));
}

void TGridBatchOutputUIPackage::Bind(QObject *Owner)
{
    grdTables = FindComponentOrRaise<QTableWidget>(Owner, QStringLiteral("grdTables"));
}

void TProgressBatchOutputUIPackage::Bind(QObject *Owner)
{
    pbBatch = FindComponentOrRaise<QProgressBar>(Owner, QStringLiteral("pbBatch"));
    lblBatchMessage = FindComponentOrRaise<QLabel>(Owner, QStringLiteral("lblBatchMessage"));
    lblBatchNotify = FindComponentOrRaise<QLabel>(Owner, QStringLiteral("lblBatchNotify"));
    lblBatchPercent = FindComponentOrRaise<QLabel>(Owner, QStringLiteral("lblBatchPercent"));
}

TNItemConvertExecuteUIPackage::TNItemConvertExecuteUIPackage()
    : FGrid(std::make_unique<TGridBatchOutputUIPackage>()),
      FProgress(std::make_unique<TProgressBatchOutputUIPackage>())
{
}

TNItemConvertExecuteUIPackage::~TNItemConvertExecuteUIPackage() = default;

void TNItemConvertExecuteUIPackage::Bind(QObject *Owner)
{
    TConvertExecuteUIPackage::Bind(Owner);
    if (FindComponentByName<QTableWidget>(Owner, QStringLiteral("grdTables"))) {
        FGrid->Bind(Owner);
        FGridMode = true;
    } else {
        FProgress->Bind(Owner);
        FGridMode = false;
    }
}

// ---------------------------------------------------------------------------

namespace {

template <class T>
std::unique_ptr<T> AsPackage(std::unique_ptr<TObject> Part)
{
    return TConvertSessionObjectFactory::As<T>(std::move(Part));
}

} // namespace

TConvertUIPackage::TConvertUIPackage(const TConvertTypeOptions *Options) : FConvertTypeOptions(Options) {}
TConvertUIPackage::~TConvertUIPackage() = default;

void TConvertUIPackage::Init()
{
    TConvertSessionObjectFactory &factory = RequireSessionObjectFactory();
    const TConvertTypeOptions &options = *FConvertTypeOptions;
    FSourceArea = AsPackage<TUIPackage>(factory.NewSourceAreaUIPackage(options));
    FDestArea = AsPackage<TUIPackage>(factory.NewDestAreaUIPackage(options));
    FItemMap = AsPackage<TUIPackage>(factory.NewItemMapUIPackage(options));
    FFieldMap = AsPackage<TUIPackage>(factory.NewFieldMapUIPackage(options));
    FPreview = AsPackage<TUIPackage>(factory.NewPreviewUIPackage(options));
    FRowsSelect = std::make_unique<TConvertRowsSelectUIPackage>();
    FExecute = AsPackage<TUIPackage>(factory.NewExecuteUIPackage(options));
    FMisc = std::make_unique<TConvertMiscUIPackage>();
}

void TConvertUIPackage::Bind(QObject *Owner)
{
    for (TUIPackage *part : {FSourceArea.get(), FDestArea.get(), FItemMap.get(), FFieldMap.get(), FPreview.get(),
                             static_cast<TUIPackage *>(FRowsSelect.get()), FExecute.get(),
                             static_cast<TUIPackage *>(FMisc.get())})
        part->Bind(Owner);
}

TItemMapColumnConfig *TConvertUIPackage::ItemMapColumnConfig() const
{
    auto *holder = dynamic_cast<TItemMapColumnConfigHolderIntf *>(FItemMap.get());
    return holder ? holder->ColumnConfig() : nullptr;
}

void TBatchConvertUIPackage::Init()
{
    TConvertUIPackage::Init();
    auto *execute = dynamic_cast<TNItemConvertExecuteUIPackage *>(Execute());
    if (!execute)
        TRttiUtil::RaiseCastError(QStringLiteral("TConvertExecuteUIPackage"),
                                  QStringLiteral("TNItemConvertExecuteUIPackage"), Execute()->ClassName());
    execute->GridPart()->ColumnConfig = ItemMapColumnConfig();
}
