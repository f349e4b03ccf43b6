#include "wizards/models/USourceQueryOptions.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/UMyIniFile.h"

namespace {
const QString kBreak = QStringLiteral("{<br>}");
const QString kKey = QStringLiteral("Sql");
} // namespace

TSourceQueryOptions::~TSourceQueryOptions() = default;

QString TSourceQueryOptions::EncodeLineBreaks(const QString &sql)
{
    QString text = sql;
    text.replace(QStringLiteral("\r\n"), kBreak);
    text.replace(QLatin1Char('\r'), kBreak);
    text.replace(QLatin1Char('\n'), kBreak);
    return text;
}

QString TSourceQueryOptions::DecodeLineBreaks(const QString &text)
{
    QString sql = text;
    return sql.replace(kBreak, QStringLiteral("\r\n"));
}

void TSourceQueryOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    TIniFile ini(fileName);
    ini.WriteString(sectionName, kKey, EncodeLineBreaks(Sql));
}

void TSourceQueryOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    TMyIniFile ini(ExpandFileName(fileName));
    Sql = DecodeLineBreaks(ini.ReadString(sectionName, kKey, QString()));
}

bool TSourceQueryOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &that = SameClass<TSourceQueryOptions>(other);
    return Trim(Sql) == Trim(that.Sql);
}
