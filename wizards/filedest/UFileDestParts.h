// The page parts of a file destination: the file-name box (a page may have
// none) and the encoding box, the view that proposes a file name from the
// source item and follows the export part's file type, and the controllers
// that tie them to a format's export part.
#pragma once

#include "wizards/frame/UDataConvertController.h"
#include "wizards/frame/UDataConvertView.h"
#include "wizards/sides/UDestController.h"
#include "wizards/frame/UUIPackage.h"

#include <memory>

class QComboBox;
class QLineEdit;
class TDestFileOptions;
class TFileDestOptions;
class TFileNameEdit;
class TSourceOptions;

// The base of a format's export controller.
class TFileExportController : public TDataConvertController
{
public:
    virtual void FileNameChanged(const QString &path);
    virtual void SourceChanged(TSourceOptions *sourceOptions);
};

class TDestFileUIPackage : public TPartUIPackage
{
public:
    // "edtDataFile" may be absent; "cbbEncoding" is required.
    void Bind(QObject *owner) override;
    TFileNameEdit *edtDataFile = nullptr;
    QComboBox *cbbEncoding = nullptr;
};

class TFileDestUIPackage : public TPartUIPackage
{
public:
    explicit TFileDestUIPackage(const QString &destType);
    ~TFileDestUIPackage() override;
    void Bind(QObject *owner) override;
    TDestFileUIPackage *DestFilePart() const { return FDestFilePart.get(); }
    TUIPackage *ExportPart() const { return FExportPart.get(); }
    const QString &DestType() const { return FDestType; }

private:
    QString FDestType;
    std::unique_ptr<TDestFileUIPackage> FDestFilePart;
    std::unique_ptr<TUIPackage> FExportPart;
};

class TDestFileView : public TDataConvertView
{
public:
    explicit TDestFileView(TDestFileUIPackage *uiPart);

    bool HasFileBox() const { return FFileBox != nullptr; }
    QString GetFileName() const;
    void SetFileName(const QString &path);
    QString GetEncoding() const;
    void SetEncoding(const QString &name);
    // The box's default extension and filter follow the file type; the
    // extension of a path already there is replaced.
    void SetFileType(const QString &type);
    QString DefaultExt() const { return FDefaultExt; }
    // The item's name made a file name in the current folder (else the
    // documents folder) with the default extension.
    void SetFileNameFromItem(const QString &itemName);
    // An empty path is refused; a missing file must be creatable.
    bool Validate() override;

    // The default extension and the filter of a file type (filter empty for
    // a type not in the table, whose extension is the type itself).
    static QString DefaultExtOf(const QString &type);
    static QString FilterOf(const QString &type);

private:
    TFileNameEdit *FFileBox;
    QComboBox *FEncodingBox;
    QString FDefaultExt;
};

class TDestFileController : public TDataConvertController
{
public:
    void SetModel(TDataConvertModel *model) override;
    void InitUI() override;
    void LoadSessionOptions() override;
    void SaveSessionOptions() override;
    void SetFileType(const QString &type);
    void SetFileNameFromItem(const QString &name);
    TDestFileOptions *DestFileOptions() const { return FOptions; }
    TDestFileView *FileView() const;

private:
    TDestFileOptions *FOptions = nullptr;
};

class TFileDestController : public TDestController
{
public:
    explicit TFileDestController(const QString &destType);
    // With an export controller of the caller's choosing.
    TFileDestController(const QString &destType, std::unique_ptr<TFileExportController> exportController);
    ~TFileDestController() override;

    void SetModel(TDataConvertModel *model) override;
    void InitUIForSubControllers() override;
    // Proposes a file name from the new source item, never the source file itself.
    void SourceChanged() override;
    // The written file in the program's file viewer.
    void ViewTarget() override;

    TFileDestOptions *FileDestOptions() const { return FOptions; }
    TDestFileController *DestFileController() const { return FDestFileController.get(); }
    TFileExportController *ExportController() const { return FExportController.get(); }

private:
    void DestFileChanged(QObject *sender);
    void ExportChanged(QObject *sender);

    QString FDestType;
    TFileDestOptions *FOptions = nullptr;
    std::unique_ptr<TDestFileController> FDestFileController;
    std::unique_ptr<TFileExportController> FExportController;
};
