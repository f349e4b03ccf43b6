#include "UAccessConvertClassInit.h"

#include "UAccessDateFormatParser.h"
#include "UAccessWriter.h"
#include "URttiUtil.h"

void AccessConvertClassInit()
{
    TRttiUtil::RegisterType<TAccessWriter>();
    TRttiUtil::RegisterType<TAccessDateFormatParser>();
}
