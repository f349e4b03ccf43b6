#include "convert/ULobConvertOptions.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/UMyIniFile.h"

TLobConvertOptions::TLobConvertOptions() = default;
TLobConvertOptions::~TLobConvertOptions() = default;

void TLobConvertOptions::Assign(const TLobConvertOptions &other)
{
    ExportClob = other.ExportClob;
    ExportBlob = other.ExportBlob;
}

void TLobConvertOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TIniFile ini(fileName);
    // Blob first: the order of the keys in existing session files.
    ini.WriteBool(sectionName, QStringLiteral("ExportBlob"), ExportBlob);
    ini.WriteBool(sectionName, QStringLiteral("ExportClob"), ExportClob);
}

void TLobConvertOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TMyIniFile ini(ExpandFileName(fileName));
    ExportClob = ReadStoredBool(ini, fileName, sectionName, QStringLiteral("ExportClob"), false);
    ExportBlob = ReadStoredBool(ini, fileName, sectionName, QStringLiteral("ExportBlob"), false);
}

bool TLobConvertOptions::IsEqual(const TDataConvertModel *other) const
{
    const TLobConvertOptions &that = SameClass<TLobConvertOptions>(other);
    return ExportClob == that.ExportClob && ExportBlob == that.ExportBlob;
}
