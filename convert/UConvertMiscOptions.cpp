#include "convert/UConvertMiscOptions.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/UMyIniFile.h"

#include <limits>

namespace {
constexpr int kLoadedErrorsToAllow = 50;
}

TConvertMiscOptions::TConvertMiscOptions() = default;
TConvertMiscOptions::~TConvertMiscOptions() = default;

void TConvertMiscOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TIniFile ini(fileName);
    ini.WriteInteger(sectionName, QStringLiteral("ErrorsToAllow"), ErrorsToAllow);
    ini.WriteString(sectionName, QStringLiteral("LogFile"), LogFile);
}

void TConvertMiscOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TMyIniFile ini(ExpandFileName(fileName));
    ErrorsToAllow = ReadStoredInteger(ini, fileName, sectionName, QStringLiteral("ErrorsToAllow"), 0, std::numeric_limits<int>::max(),
                                      kLoadedErrorsToAllow);
    LogFile = ini.ReadString(sectionName, QStringLiteral("LogFile"), QString());
}

bool TConvertMiscOptions::IsEqual(const TDataConvertModel *other) const
{
    const TConvertMiscOptions &that = SameClass<TConvertMiscOptions>(other);
    return ErrorsToAllow == that.ErrorsToAllow && LogFile == that.LogFile;
}
