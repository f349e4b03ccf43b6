#include "database/UBlobUnloadOptions.h"

#include "platform/rtl/SysUtils.h"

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

const TSessionKeys<TBlobUnloadOptions> &TBlobUnloadOptions::Keys()
{
    using T = TBlobUnloadOptions;
    // The large-object flags, then the keys of this class, which have always
    // been read as the INI class reads numbers: a text that is no number gives
    // the default.
    static const TSessionKeys<T> keys =
        TSessionKeys<T>()
            .Include(TLobConvertOptions::Keys())
            .Key(QStringLiteral("ToSeparateFile"), &T::ToSeparateFile, LenientFlagKeyForm(false))
            .Key(QStringLiteral("FolderRoot"), &T::FolderRoot, TextKeyForm())
            .Key(QStringLiteral("FolderFileCount"), &T::FolderFileCount, LenientIntegerKeyForm(1000));
    return keys;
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
