// Which rows of each item a session copies: all of them, or a range of
// LoadRows rows after SkipRows skipped ones ("part").
#pragma once

#include "convert/UDataConvertModel.h"

class TConvertRowsSelectOptions : public TDataConvertModel
{
public:
    TConvertRowsSelectOptions();
    ~TConvertRowsSelectOptions() override;

    // "part" in any letter case selects a row range; anything else reads all rows.
    QString LoadRowsType;
    int LoadRows = 0;
    int SkipRows = 0;

    bool IsPartRows() const;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;
};
