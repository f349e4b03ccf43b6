// The run options of the Summary page: how many failed rows an item may
// have and the run's log file. It has no view: the controls are read and
// written directly, and the model learns of changes only in the save walks.
#pragma once

#include "wizards/frame/UDataConvertController.h"
#include "wizards/forms/UFileNameEdit.h"

#include <QPointer>
#include <QSpinBox>

class TConvertMiscOptions;

class TConvertMiscController : public TDataConvertController
{
public:
    TConvertMiscController();
    ~TConvertMiscController() override;

    void SetModel(TDataConvertModel *model) override;
    void InitUI() override;
    void SaveSessionOptions() override;
    void LoadSessionOptions() override;

    // The program's folder under the user's application data, then today's
    // date as eight digits and ".log".
    static QString DefaultLogFileName();

    TConvertMiscOptions *Options() const { return FOptions; }
    QSpinBox *ErrorsEdit() const { return edtErrorsToAllow; }
    TFileNameEdit *LogFileEdit() const { return edtLogFile; }

private:
    // Makes sure the chosen log file can be written, or tells the user and
    // empties the choice.
    void CheckLogFile();

    QPointer<QSpinBox> edtErrorsToAllow;
    QPointer<TFileNameEdit> edtLogFile;
    TConvertMiscOptions *FOptions = nullptr;
};
