// The large-object export flags of a source; the database reader's blob
// options extend them.
#pragma once

#include "convert/UDataConvertModel.h"

class TLobConvertOptions : public TDataConvertModel
{
public:
    TLobConvertOptions();
    ~TLobConvertOptions() override;

    bool ExportClob = false;
    bool ExportBlob = false;

    virtual void Assign(const TLobConvertOptions &other);

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;
};
