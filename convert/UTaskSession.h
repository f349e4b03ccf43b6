// A session bound to a file: its file name, the ".bak" copy made before a
// save, the recent-files list of its kind and the kind's file settings. The
// convert session fills in what is saved and compared.
#pragma once

#include "platform/rtl/RtlObject.h"
#include "convert/URecentFileList.h"
#include "convert/USessionFileSetting.h"

#include <QString>
#include <memory>

class TTaskSession : public TObject
{
public:
    TTaskSession();
    ~TTaskSession() override;
    TTaskSession(const TTaskSession &) = delete;
    TTaskSession &operator=(const TTaskSession &) = delete;

    // The kind's settings: recent-list subkey, filter, extension, section.
    void Setup(const TSessionFileSetting &setting);

    // The file becomes the session's; an existing file is first copied to
    // "<name>.bak" (replacing an older one; a failed copy is ignored); the file
    // goes to the top of the recent list.
    virtual void SaveToFile(const QString &fileName);
    // The file becomes the session's and goes to the top of the recent list.
    virtual void LoadFromFile(const QString &fileName);
    virtual bool IsEqual(const TTaskSession *other) const = 0;
    // Writes the models only: no ".bak", no recent-list entry.
    virtual void SaveModels(const QString &fileName) const = 0;
    virtual bool IsEmpty() const = 0;
    // A session of the same convert type holding only defaults.
    virtual std::unique_ptr<TTaskSession> NewEmptySession() const = 0;
    virtual QString GetDescription() const = 0;

    // True without a file; otherwise a fresh load of the file is compared.
    bool IsModified() const;
    // The file name, else the description.
    QString GetDisplayName() const;

    QString FileName() const { return FFileName; }
    QString Filter() const { return FFilter; }
    QString DefaultExt() const { return FDefaultExt; }
    QString SectionName() const { return FSectionName; }
    TRecentFileList *RecentFiles() const { return FRecentFiles.get(); }

protected:
    void AddToRecentFiles(const QString &fileName);

    std::unique_ptr<TRecentFileList> FRecentFiles;
    QString FFilter;
    QString FDefaultExt;
    QString FSectionName;
    QString FFileName;
};
