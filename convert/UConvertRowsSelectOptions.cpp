#include "convert/UConvertRowsSelectOptions.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

#include <limits>

TConvertRowsSelectOptions::TConvertRowsSelectOptions() = default;
TConvertRowsSelectOptions::~TConvertRowsSelectOptions() = default;

bool TConvertRowsSelectOptions::IsPartRows() const
{
    return LowerCase(LoadRowsType) == QStringLiteral("part");
}

void TConvertRowsSelectOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("LoadRowsType"), LoadRowsType);
    ini.WriteInteger(sectionName, QStringLiteral("LoadRows"), LoadRows);
    ini.WriteInteger(sectionName, QStringLiteral("SkipRows"), SkipRows);
}

void TConvertRowsSelectOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TIniFile ini(ExpandFileName(fileName));
    LoadRowsType = ReadStoredChoice(ini, fileName, sectionName, QStringLiteral("LoadRowsType"),
                                    {{QStringLiteral("All"), QStringLiteral("All")},
                                     {QStringLiteral("Part"), QStringLiteral("Part")}},
                                    QString());
    // A negative count loads (the page shows it as 0) and is refused when
    // a row range is made of it.
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    LoadRows = ReadStoredInteger(ini, fileName, sectionName, QStringLiteral("LoadRows"), lowest, highest, 0);
    SkipRows = ReadStoredInteger(ini, fileName, sectionName, QStringLiteral("SkipRows"), lowest, highest, 0);
}

bool TConvertRowsSelectOptions::IsEqual(const TDataConvertModel *other) const
{
    const TConvertRowsSelectOptions &that = SameClass<TConvertRowsSelectOptions>(other);
    return LoadRowsType == that.LoadRowsType && LoadRows == that.LoadRows && SkipRows == that.SkipRows;
}
