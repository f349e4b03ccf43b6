#include "UDataConvertModel.h"

#include "SysUtils.h"

TDataConvertModel::~TDataConvertModel() = default;

void TDataConvertModel::AfterLoad() {}

QString TDataConvertModel::GetDescription() const
{
    return QStringLiteral("DataConvertModel class ") + ClassName();
}

QString ModelBoolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool ModelBoolValue(const QString &text, bool defaultValue)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        return defaultValue;
    return value != 0;
}
