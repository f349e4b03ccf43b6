// The run settings of a session: how many failed rows an item may have, and
// the log file of the run.
#pragma once

#include "convert/UDataConvertModel.h"

class TConvertMiscOptions : public TDataConvertModel
{
public:
    TConvertMiscOptions();
    ~TConvertMiscOptions() override;

    // Failed rows tolerated per item; 0 (or below) means no limit. A new
    // object starts at 0; a session file without the key loads 50.
    int ErrorsToAllow = 0;
    QString LogFile;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override;
    void LoadFromFile(const QString &fileName, const QString &sectionName) override;
    bool IsEqual(const TDataConvertModel *other) const override;
};
