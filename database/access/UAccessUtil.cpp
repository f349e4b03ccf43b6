#include "UAccessUtil.h"

#include "SysUtils.h"
#include "UAccessCreator.h"
#include "USystemUtil.h"

bool HasODBCDriverFor(const QString &fileName)
{
    const QString ext = ExtractFileExt(fileName);
    if (ext.isEmpty())
        return false;
    for (const QString &driver : ODBCDriverNames())
        if (driver.contains(ext, Qt::CaseInsensitive))
            return true;
    return false;
}

bool CreateAccessFile(const QString &fileName, const QString &userName, const QString &password)
{
    TAccessCreator creator(fileName, userName, password);
    creator.Execute();
    return true;
}
