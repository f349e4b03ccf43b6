/*
 * Keeps one process-wide text behind a mutex, replaced as a whole by each load and handed out as a
 * copy.
 */
#include "database/UDBImportSettings.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/ULog.h"
#include "foundation/USystemUtil.h"

#include <QMutex>

namespace {

QMutex &SettingsMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &Value()
{
    static QString value;
    return value;
}

} // namespace

QString TDBImportSettings::DefaultFieldType()
{
    QMutexLocker lock(&SettingsMutex());
    return Value();
}

QString TDBImportSettings::ConfigFileName()
{
    try {
        // The file name is appended without a separator, so the folder text must already end in
        // one.
        return AppDataSubFolder(QStringLiteral("Tarnwick")) + QStringLiteral("config.ini");
    } catch (const std::exception &e) {
        TLog::Global()->Log(llWarn, QStringLiteral("TDBImportSettings: ") + ExceptionMessage(e));
        return QString();
    }
}

void TDBImportSettings::Load()
{
    LoadFromFile(ConfigFileName());
}

void TDBImportSettings::LoadFromFile(const QString &fileName)
{
    // Reading happens before the lock is taken, so other threads wait only for the assignment. A
    // missing file still assigns, which drops any earlier value.
    QString value;
    if (!fileName.isEmpty() && FileExists(fileName)) {
        TIniFile ini(fileName);
        value = ini.ReadString(QStringLiteral("DBImport"), QStringLiteral("DefaultFieldType"), QString());
    }
    QMutexLocker lock(&SettingsMutex());
    Value() = value;
}

void TDBImportSettings::Clear()
{
    QMutexLocker lock(&SettingsMutex());
    Value().clear();
}
