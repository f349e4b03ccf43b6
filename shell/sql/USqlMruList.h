// The recently loaded and saved ".sql" files of the SQL windows, kept in the
// current user's registry key "Software\Quorvale\Tarnwick\SqlFileList" as
// the values "1" (newest) to "10".
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <QStringList>

class TSqlMruList : public TObject
{
public:
    static constexpr int MaxItems = 10;
    static const QString RegistryKey;

    TSqlMruList();
    ~TSqlMruList() override;

    // The file becomes the newest entry; an entry of the same path moves up
    // and the oldest beyond MaxItems goes.
    void AddFile(const QString &fileName);
    // Newest first.
    QStringList Items() const;

private:
    void write(const QStringList &items) const;
};
