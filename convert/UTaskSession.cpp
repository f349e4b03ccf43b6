#include "convert/UTaskSession.h"

#include "platform/rtl/Exception.h"
#include "foundation/ULog.h"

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
    FFileName = FileName;
    if (QFile::exists(FileName)) {
        // A copy, not a rename: the models then update the file in place, so
        // its other sections (the logon sections of a batch run) stay.
        const QString backup = FileName + QStringLiteral(".bak");
        if (QFile::exists(backup))
            QFile::remove(backup);
        QFile::copy(FileName, backup);
    }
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
