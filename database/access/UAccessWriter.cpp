/*
 * Sets the writer's method name from its load type, lower-casing it first so that "UPSERT" and
 * "Upsert" choose alike.
 */
#include "database/access/UAccessWriter.h"

#include "platform/rtl/SysUtils.h"

TAccessWriter::TAccessWriter() = default;
TAccessWriter::~TAccessWriter() = default;

void TAccessWriter::ChooseMethod()
{
    MethodName = LowerCase(GetLoadType()) == QLatin1String("upsert") ? QStringLiteral("simple_upsert")
                                                                      : QStringLiteral("one_by_one");
}
