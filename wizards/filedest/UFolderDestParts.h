// The page parts of a folder destination: the folder box and the encoding
// box, and the controllers that tie them and a format's export part to the
// folder's options.
#pragma once

#include "wizards/frame/UDataConvertController.h"
#include "wizards/frame/UDataConvertView.h"
#include "wizards/sides/UDestController.h"
#include "wizards/sides/UDestSetContainController.h"
#include "wizards/frame/UUIPackage.h"

#include <memory>

class QComboBox;
class QLineEdit;
class TDestFolderOptions;
class TFileExportController;
class TFolderContainOptions;

// Both pointers start out null and are plain references to controls: this class does not delete
// them.
class TDestFolderUIPackage : public TPartUIPackage
{
public:
    // "edtDataFolder" and "cbbEncoding", both required.
    void Bind(QObject *owner) override;
    QLineEdit *edtDataFolder = nullptr;
    QComboBox *cbbEncoding = nullptr;
};

// Owns a package for the folder controls and a package for the export controls, so both go away
// with it. The getters lend raw pointers, which callers must not delete or keep longer than this
// object.
class TFolderContainUIPackage : public TPartUIPackage
{
public:
    explicit TFolderContainUIPackage(const QString &destType);
    ~TFolderContainUIPackage() override;
    void Bind(QObject *owner) override;
    TDestFolderUIPackage *FolderPart() const { return FFolderPart.get(); }
    // Typed as the base package, so code that wants the controls of one format has to cast it.
    TUIPackage *ExportPart() const { return FExportPart.get(); }

private:
    std::unique_ptr<TDestFolderUIPackage> FFolderPart;
    std::unique_ptr<TUIPackage> FExportPart;
};

class TDestFolderView : public TDataConvertView
{
public:
    // Shows the default folder and creates it when missing.
    explicit TDestFolderView(TDestFolderUIPackage *uiPart);
    QString GetFolder() const;
    void SetFolder(const QString &folder);
    QString GetEncoding() const;
    void SetEncoding(const QString &name);

private:
    // Raw pointers, so the two controls must outlive the view.
    QLineEdit *FFolderBox;
    QComboBox *FEncodingBox;
};

class TDestFolderController : public TDestController
{
public:
    void SetModel(TDataConvertModel *model) override;
    void InitUI() override;
    void LoadSessionOptions() override;
    void SaveSessionOptions() override;
    // A folder has nothing to show as one target.
    void ViewTarget() override {}
    TDestFolderOptions *FolderOptions() const { return FOptions; }
    TDestFolderView *FolderView() const;

private:
    // Not owned, and null until the controller has been given its options; FolderOptions() returns
    // it as it is.
    TDestFolderOptions *FOptions = nullptr;
};

// Joins a folder controller and an export controller and owns both, while the options object is
// only borrowed.
class TFolderContainController : public TDestSetContainController
{
public:
    explicit TFolderContainController(const QString &destType);
    // Takes ownership of the export controller: the caller has to move its pointer in and holds
    // nothing afterwards.
    TFolderContainController(const QString &destType, std::unique_ptr<TFileExportController> exportController);
    // Defined outside the header because TFileExportController is only declared here, and
    // unique_ptr needs the complete type to delete it.
    ~TFolderContainController() override;

    void SetModel(TDataConvertModel *model) override;
    void InitUIForSubControllers() override;
    void SourceChanged(TSourceOptions *sourceOptions) override;

    TFolderContainOptions *ContainOptions() const { return FOptions; }
    TDestFolderController *FolderController() const { return FFolderController.get(); }
    TFileExportController *ExportController() const { return FExportController.get(); }

private:
    QString FDestType;
    TFolderContainOptions *FOptions = nullptr;
    std::unique_ptr<TDestFolderController> FFolderController;
    std::unique_ptr<TFileExportController> FExportController;
};
