// Large-object unload options of the database reader: whether large-object
// values go into files of their own, below which folder, and how many files
// share one sub-folder. No source options of this product set them, so large
// objects are read as text; the keys persist with the session.
#pragma once

#include "convert/ULobConvertOptions.h"

class TBlobUnloadOptions : public TSessionKeyModel<TBlobUnloadOptions, TLobConvertOptions>
{
public:
    TBlobUnloadOptions();
    ~TBlobUnloadOptions() override;

    bool ToSeparateFile = false;
    QString FolderRoot;
    int FolderFileCount = 1000;

    void Assign(const TLobConvertOptions &other) override;
    // The flags of the large-object options first, then these keys.
    static const TSessionKeys<TBlobUnloadOptions> &Keys();

    // FolderRoot/<group>/<row>, each number with eight digits; the group is
    // the row divided by FolderFileCount.
    QString GetBlobFileBase(int row) const;
    // Makes FolderRoot and the row's group folder when missing (one level each).
    void EnsureBlobFolder(int row) const;

private:
    QString GroupFolder(int row) const;
};
