// The query page's check of a copy source on a genuine Access file: a select
// (a join included) is accepted without asking the read-only file for
// anything it refuses; a statement that would write is still refused.
#include "tests/support/wizards/ModelsFixture.h"

#include "platform/dac/genuine/UGenuineAccess.h"
#include "platform/dac/genuine/UGenuineAccessFile.h"
#include "wizards/models/UQuerySourceOptions.h"

#include <QFile>
#include <QFileInfo>

using modelstest::ConnectGenuine;
using modelstest::GenuineCopy;

TEST(GenuineQuerySource, ASelectAndAJoinAreAcceptedAndAWriteIsRefused)
{
    if (!dac::GenuineAccessReaderAvailable())
        GTEST_SKIP() << "built without MDB Tools";
    const QString file = GenuineCopy();
    if (file.isEmpty())
        GTEST_SKIP() << "genuine fixtures not found (TARNWICK_GENUINE_FIXTURES names their folder)";
    auto connection = ConnectGenuine(file);
    EXPECT_NO_THROW(CheckRowReturningQuery(connection.get(), QStringLiteral("select * from [Fruit]")));
    EXPECT_NO_THROW(CheckRowReturningQuery(
        connection.get(),
        QStringLiteral("select f.[Fruit], f.[Fat] from [Fruit] f inner join [Fruit Salad] s on s.[Fruit] = f.[Fruit]")));
    // Refused, by the check or by the file itself while compiling.
    EXPECT_ANY_THROW(CheckRowReturningQuery(connection.get(), QStringLiteral("delete from [Fruit]")));
}
