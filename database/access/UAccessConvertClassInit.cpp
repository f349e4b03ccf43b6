/*
 * Passes the Access writer and date format parser as template arguments to TRttiUtil's class
 * registration.
 */
#include "database/access/UAccessConvertClassInit.h"

#include "database/access/UAccessDateFormatParser.h"
#include "database/access/UAccessWriter.h"
#include "foundation/URttiUtil.h"

void AccessConvertClassInit()
{
    TRttiUtil::RegisterType<TAccessWriter>();
    TRttiUtil::RegisterType<TAccessDateFormatParser>();
}
