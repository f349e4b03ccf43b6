/*
 * Checks that a thrown EConvertError, caught as std::exception, still yields its full message, and
 * that ClassName gives the object's real type even through a base reference.
 */
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

TEST(Exception, CarriesItsMessageForLogsAndWhat)
{
    try {
        throw EConvertError(QStringLiteral("'x' is not a valid integer value"));
    } catch (const std::exception &e) {
        EXPECT_EQ(ExceptionMessage(e), QStringLiteral("'x' is not a valid integer value"));
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
}

#include "platform/rtl/RtlObject.h"

namespace {
class TSampleWriter : public TObject
{
};
} // namespace

TEST(RtlObject, ClassNameIsTheDynamicTypesPlainName)
{
    TSampleWriter w;
    const TObject &asBase = w;
    EXPECT_EQ(asBase.ClassName(), QStringLiteral("TSampleWriter"));
}
