#include "Exception.h"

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
