// How a many-tables copy loads its tables, kept as text under "LoadType":
// "Replace", "Append" or "Struct Only" (only the tables are created). Older
// files hold the radio positions "0" (Replace) and "1" (Append). Note that the
// one-table destination keeps an integer under the same key with another
// numbering; the two never share a session.
#pragma once

#include "convert/UDataConvertModel.h"

#include <QString>

class TDestBatchDBOptions : public TDataConvertModel
{
public:
    ~TDestBatchDBOptions() override;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;

    QString LoadType;
};
