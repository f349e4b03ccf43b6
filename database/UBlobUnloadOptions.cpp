#include "database/UBlobUnloadOptions.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/UMyIniFile.h"

TBlobUnloadOptions::TBlobUnloadOptions() = default;
TBlobUnloadOptions::~TBlobUnloadOptions() = default;

void TBlobUnloadOptions::Assign(const TLobConvertOptions &other)
{
    TLobConvertOptions::Assign(other);
    if (const auto *that = dynamic_cast<const TBlobUnloadOptions *>(&other)) {
        ToSeparateFile = that->ToSeparateFile;
        FolderRoot = that->FolderRoot;
        FolderFileCount = that->FolderFileCount;
    }
}

void TBlobUnloadOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TLobConvertOptions::SaveToFile(fileName, sectionName);
    TIniFile ini(fileName);
    ini.WriteBool(sectionName, QStringLiteral("ToSeparateFile"), ToSeparateFile);
    ini.WriteString(sectionName, QStringLiteral("FolderRoot"), FolderRoot);
    ini.WriteInteger(sectionName, QStringLiteral("FolderFileCount"), FolderFileCount);
}

void TBlobUnloadOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TLobConvertOptions::LoadFromFile(fileName, sectionName);
    TMyIniFile ini(ExpandFileName(fileName));
    ToSeparateFile = ini.ReadBool(sectionName, QStringLiteral("ToSeparateFile"), false);
    FolderRoot = ini.ReadString(sectionName, QStringLiteral("FolderRoot"), QString());
    FolderFileCount = ini.ReadInteger(sectionName, QStringLiteral("FolderFileCount"), 1000);
}

bool TBlobUnloadOptions::IsEqual(const TDataConvertModel *other) const
{
    const TBlobUnloadOptions &that = SameClass<TBlobUnloadOptions>(other);
    return ToSeparateFile == that.ToSeparateFile && FolderRoot == that.FolderRoot
        && FolderFileCount == that.FolderFileCount && TLobConvertOptions::IsEqual(other);
}

QString TBlobUnloadOptions::GroupFolder(int row) const
{
    // A count of 0 (a hand-edited session) would divide by zero: one group.
    const int perFolder = FolderFileCount > 0 ? FolderFileCount : 1;
    return FolderRoot + PathDelim + QString::asprintf("%.8d", row / perFolder);
}

QString TBlobUnloadOptions::GetBlobFileBase(int row) const
{
    return GroupFolder(row) + PathDelim + QString::asprintf("%.8d", row);
}

void TBlobUnloadOptions::EnsureBlobFolder(int row) const
{
    if (!DirectoryExists(FolderRoot))
        CreateDir(FolderRoot);
    const QString group = GroupFolder(row);
    if (!DirectoryExists(group))
        CreateDir(group);
}
