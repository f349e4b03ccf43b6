#include "convert/UTaskSession.h"

#include "platform/rtl/Exception.h"
#include "foundation/ULog.h"
#include "foundation/UWholeFile.h"

#include <QFile>

TTaskSession::TTaskSession() : FRecentFiles(std::make_unique<TRecentFileList>()) {}

TTaskSession::~TTaskSession() = default;

void TTaskSession::Setup(const TSessionFileSetting &Setting)
{
    FRecentFiles->SetKey(Setting.RecentSubKey.isEmpty() ? QString()
                                                        : TRecentFileList::SessionListKey(Setting.RecentSubKey));
    FFilter = Setting.Filter;
    FDefaultExt = Setting.DefaultExt;
    FSectionName = Setting.SectionName;
}

void TTaskSession::AddToRecentFiles(const QString &FileName)
{
    // The list is a convenience of the menus: a registry that cannot be
    // written must not make the save or load itself fail.
    try {
        FRecentFiles->Add(FileName);
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("Cannot add to recent files: ") + ExceptionMessage(e));
    }
}

void TTaskSession::SaveToFile(const QString &FileName)
{
    // The models write into a copy of the present file, so its other
    // sections (the logon sections of a batch run) stay; the copy replaces
    // the file only when all of it was written, and the old file becomes the
    // backup. A file that did not exist leaves no backup.
    TWholeFileWriter output(FileName);
    output.CopyTargetContent();
    output.KeepBackup(FileName + QStringLiteral(".bak"), TWholeFileWriter::TBackup::Copy);
    SaveModels(output.TemporaryFileName());
    output.Commit();
    FFileName = FileName;
    AddToRecentFiles(FileName);
}

void TTaskSession::LoadFromFile(const QString &FileName)
{
    FFileName = FileName;
    AddToRecentFiles(FileName);
}

bool TTaskSession::IsModified() const
{
    if (FFileName.isEmpty())
        return true;
    std::unique_ptr<TTaskSession> loaded = NewEmptySession();
    loaded->LoadFromFile(FFileName);
    return !IsEqual(loaded.get());
}

QString TTaskSession::GetDisplayName() const
{
    return FFileName.isEmpty() ? GetDescription() : FFileName;
}
