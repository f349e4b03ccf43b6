#include "convert/UTaskSession.h"

#include "platform/rtl/Exception.h"
#include "foundation/ULog.h"
#include "foundation/UWholeFile.h"

#include <QFile>

TTaskSession::TTaskSession() : FRecentFiles(std::make_unique<TRecentFileList>()) {}

TTaskSession::~TTaskSession() = default;

void TTaskSession::Setup(const TSessionFileSetting &setting)
{
    FRecentFiles->SetKey(setting.RecentSubKey.isEmpty() ? QString()
                                                        : TRecentFileList::SessionListKey(setting.RecentSubKey));
    FFilter = setting.Filter;
    FDefaultExt = setting.DefaultExt;
    FSectionName = setting.SectionName;
}

void TTaskSession::AddToRecentFiles(const QString &fileName)
{
    // The list is a convenience of the menus: a registry that cannot be
    // written must not make the save or load itself fail.
    try {
        FRecentFiles->Add(fileName);
    } catch (const std::exception &e) {
        TLog::Global()->Debug(QStringLiteral("Cannot add to recent files: ") + ExceptionMessage(e));
    }
}

void TTaskSession::SaveToFile(const QString &fileName)
{
    // The models write into a copy of the present file, so its other
    // sections (the logon sections of a batch run) stay; the copy replaces
    // the file only when all of it was written, and the old file becomes the
    // backup. A file that did not exist leaves no backup.
    TWholeFileWriter output(fileName);
    output.CopyTargetContent();
    output.KeepBackup(fileName + QStringLiteral(".bak"), TWholeFileWriter::TBackup::Copy);
    SaveModels(output.TemporaryFileName());
    output.Commit();
    FFileName = fileName;
    AddToRecentFiles(fileName);
}

void TTaskSession::LoadFromFile(const QString &fileName)
{
    FFileName = fileName;
    AddToRecentFiles(fileName);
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
