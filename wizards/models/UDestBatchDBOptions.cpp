#include "wizards/models/UDestBatchDBOptions.h"

#include "platform/rtl/IniFiles.h"

TDestBatchDBOptions::~TDestBatchDBOptions() = default;

void TDestBatchDBOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("LoadType"), LoadType);
}

void TDestBatchDBOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TIniFile ini(fileName);
    // Stored as the word; "0" and "1" are the radio items' positions that
    // older files hold. There is no default: an empty load type would run as
    // Append, while the page offers Replace first.
    const QString replace = QStringLiteral("Replace");
    const QString append = QStringLiteral("Append");
    const QString structOnly = QStringLiteral("Struct Only");
    LoadType = ReadRequiredChoice(ini, fileName, sectionName, QStringLiteral("LoadType"),
                                  {{replace, replace}, {append, append}, {structOnly, structOnly},
                                   {QStringLiteral("0"), replace}, {QStringLiteral("1"), append}});
}

bool TDestBatchDBOptions::IsEqual(const TDataConvertModel *other) const
{
    return LoadType == SameClass<TDestBatchDBOptions>(other).LoadType;
}
