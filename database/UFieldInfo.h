// One column of a table while the table creator builds its line.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class TFieldInfo : public TObject
{
public:
    QString Name;
    QString Type;
    bool NotNull = false;
    bool PrimaryKey = false;
    bool AutoIncrement = false;
    QString DefaultValue;
};
