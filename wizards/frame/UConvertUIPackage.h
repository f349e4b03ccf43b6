// The UI packages of a whole session: the composite of the eight page parts
// (TConvertUIPackage, and TBatchConvertUIPackage for many-to-many sessions)
// and the small packages of the Summary and Convert pages, each looking up
// its controls by name on the page it is bound to.
#pragma once

#include "wizards/frame/UUIPackage.h"

#include <memory>

class QLabel;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TConvertTypeOptions;
class TFileNameEdit;
class TItemMapColumnConfig;

// Summary page: how many rows are copied.
class TConvertRowsSelectUIPackage : public TPartUIPackage
{
public:
    void Bind(QObject *owner) override;
    QComboBox *cbbConvertRows = nullptr;
    QSpinBox *edtConvertRows = nullptr;
    QSpinBox *edtSkipRows = nullptr;
    QLabel *lblSkipRows = nullptr;
};

// Summary page: run options.
class TConvertMiscUIPackage : public TPartUIPackage
{
public:
    void Bind(QObject *owner) override;
    QSpinBox *edtErrorsToAllow = nullptr;
    TFileNameEdit *edtLogFile = nullptr;
};

// Convert page: the run of one item.
class TOutputUIPackage : public TPartUIPackage
{
public:
    void Bind(QObject *owner) override;
    QProgressBar *pbConvert = nullptr;
    QLabel *lblMessage = nullptr;
    QLabel *lblNotify = nullptr;
    QLabel *lblPercent = nullptr;
    QPlainTextEdit *memOutput = nullptr;
};

// Convert page of 1-to-1 sessions.
class TConvertExecuteUIPackage : public TPartUIPackage
{
public:
    TConvertExecuteUIPackage();
    ~TConvertExecuteUIPackage() override;
    void Bind(QObject *owner) override;
    // The view button reads "View Last" (many-to-many runs).
    void SetViewLastCaption();

    TOutputUIPackage *Output() const { return FOutput.get(); }
    QPushButton *btnView = nullptr;

private:
    std::unique_ptr<TOutputUIPackage> FOutput;
};

// Per-item results in a grid.
class TGridBatchOutputUIPackage : public TPartUIPackage
{
public:
    void Bind(QObject *owner) override;
    QTableWidget *grdTables = nullptr;
    // The item map's column configuration; borrowed, set from outside.
    TItemMapColumnConfig *ColumnConfig = nullptr;
};

// Progress over the items.
class TProgressBatchOutputUIPackage : public TPartUIPackage
{
public:
    void Bind(QObject *owner) override;
    QProgressBar *pbBatch = nullptr;
    QLabel *lblBatchMessage = nullptr;
    QLabel *lblBatchNotify = nullptr;
    QLabel *lblBatchPercent = nullptr;
};

// Convert page of many-item sessions: the item run, then either the result
// grid (when the page has "grdTables") or the progress over the items.
class TNItemConvertExecuteUIPackage : public TConvertExecuteUIPackage
{
public:
    TNItemConvertExecuteUIPackage();
    ~TNItemConvertExecuteUIPackage() override;
    void Bind(QObject *owner) override;

    TGridBatchOutputUIPackage *GridPart() const { return FGrid.get(); }
    TProgressBatchOutputUIPackage *ProgressPart() const { return FProgress.get(); }
    bool GridMode() const { return FGridMode; }

private:
    std::unique_ptr<TGridBatchOutputUIPackage> FGrid;
    std::unique_ptr<TProgressBatchOutputUIPackage> FProgress;
    bool FGridMode = false;
};

// The eight parts of a session's pages, made for a convert type.
class TConvertUIPackage : public TUIPackage
{
public:
    // Keeps the options; Init makes the parts (through the process-wide
    // session object factory).
    explicit TConvertUIPackage(const TConvertTypeOptions *options);
    ~TConvertUIPackage() override;
    virtual void Init();

    // Binds every part to the one form (the wizards bind each part to its page).
    void Bind(QObject *owner) override;

    TUIPackage *SourceArea() const { return FSourceArea.get(); }
    TUIPackage *DestArea() const { return FDestArea.get(); }
    TUIPackage *ItemMap() const { return FItemMap.get(); }
    TUIPackage *FieldMap() const { return FFieldMap.get(); }
    TUIPackage *Preview() const { return FPreview.get(); }
    TConvertRowsSelectUIPackage *RowsSelect() const { return FRowsSelect.get(); }
    TConvertMiscUIPackage *Misc() const { return FMisc.get(); }
    TUIPackage *Execute() const { return FExecute.get(); }
    const TConvertTypeOptions *ConvertTypeOptions() const { return FConvertTypeOptions; }

    // The item-map part's column configuration, or null when it has none.
    TItemMapColumnConfig *ItemMapColumnConfig() const;

private:
    std::unique_ptr<TUIPackage> FSourceArea;
    std::unique_ptr<TUIPackage> FDestArea;
    std::unique_ptr<TUIPackage> FItemMap;
    std::unique_ptr<TUIPackage> FFieldMap;
    std::unique_ptr<TUIPackage> FPreview;
    std::unique_ptr<TConvertRowsSelectUIPackage> FRowsSelect;
    std::unique_ptr<TConvertMiscUIPackage> FMisc;
    std::unique_ptr<TUIPackage> FExecute;
    const TConvertTypeOptions *FConvertTypeOptions;
};

// Many-to-many sessions: the Convert page's grid part shares the item map's
// column configuration.
class TBatchConvertUIPackage : public TConvertUIPackage
{
public:
    using TConvertUIPackage::TConvertUIPackage;
    void Init() override;
};
