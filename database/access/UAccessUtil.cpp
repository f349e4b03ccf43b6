/*
 * Matches a file's extension against the installed ODBC driver names and creates new Access files,
 * keeping no state between calls.
 */
#include "database/access/UAccessUtil.h"

#include "platform/rtl/SysUtils.h"
#include "database/access/UAccessCreator.h"
#include "foundation/USystemUtil.h"

bool HasODBCDriverFor(const QString &fileName)
{
    const QString ext = ExtractFileExt(fileName);
    if (ext.isEmpty())
        return false;
    // "sales.mdb" gives ".mdb", found inside "Microsoft Access Driver (*.mdb)".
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
