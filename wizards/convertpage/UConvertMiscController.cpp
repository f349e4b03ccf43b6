/*
 * Connects the error limit and log file controls of a conversion page to the options held by the
 * model. InitUI picks up the controls and proposes a dated log file, then the load and save
 * methods copy values between controls and options. A change of the log name leads to a trial
 * opening, and a name that cannot be opened is reported and cleared.
 */
#include "wizards/convertpage/UConvertMiscController.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/SysUtils.h"
#include "wizards/frame/UControlEvents.h"
#include "convert/UConvertMiscOptions.h"
#include "wizards/frame/UUIPackage.h"
#include "wizards/convertpage/UConvertRowsSelectView.h"
#include "wizards/frame/UConvertUIPackage.h"
#include "convert/UDataConvertModel.h"
#include "wizards/forms/UFileNameEdit.h"
#include "foundation/USystemUtil.h"

#include <QFile>
#include <QSpinBox>

TConvertMiscController::TConvertMiscController() = default;

TConvertMiscController::~TConvertMiscController()
{
    // The page outlives this controller: its edit must not call back here.
    if (edtLogFile)
        SetControlEvent(edtLogFile, ChangeEvent, TNotifyEvent());
}

void TConvertMiscController::SetModel(TDataConvertModel *model)
{
    TDataConvertController::SetModel(model);
    // The same model seen as its options; loading and saving dereference this pointer, so SetModel
    // must come first.
    FOptions = TRttiUtil::Cast<TConvertMiscOptions>(model);
}

QString TConvertMiscController::DefaultLogFileName()
{
    // The name changes daily: 5 March 2024 gives 20240305.log, so runs on one day share a file.
    return AppDataSubFolder(QStringLiteral("Tarnwick")) + FormatDateTime(QStringLiteral("yyyymmdd"), Now())
           + QStringLiteral(".log");
}

void TConvertMiscController::InitUI()
{
    auto *package = CastPartUIPackage<TConvertMiscUIPackage>(GetUIPackage());
    edtErrorsToAllow = package->edtErrorsToAllow;
    edtLogFile = package->edtLogFile;
    SetCountRange(edtErrorsToAllow);
    // The log file is chosen with the edit's file dialog, never typed.
    edtLogFile->setReadOnly(true);
    SetControlEvent(edtLogFile, ChangeEvent, [this](QObject *) { CheckLogFile(); });
    edtLogFile->setText(DefaultLogFileName());
}

void TConvertMiscController::SaveSessionOptions()
{
    FOptions->ErrorsToAllow = edtErrorsToAllow->value();
    FOptions->LogFile = edtLogFile->text();
}

void TConvertMiscController::LoadSessionOptions()
{
    // QSpinBox clamps a value to its range, so InitUI must have set the range before this.
    edtErrorsToAllow->setValue(FOptions->ErrorsToAllow);
    edtLogFile->setText(FOptions->LogFile);
}

void TConvertMiscController::CheckLogFile()
{
    const QString name = edtLogFile->text();
    if (name.isEmpty())
        return;
    // Opening for appending creates a missing file and leaves the lines of
    // an earlier run in an existing one.
    QFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    ShowMessage(QStringLiteral("Can not create log file \"") + name + QStringLiteral("\": ") + file.errorString()
                    + QStringLiteral(", please select another file."),
                edtLogFile->window());
    // An empty name returns early in CheckLogFile, so clearing cannot start another check and
    // message.
    edtLogFile->clear();
}
