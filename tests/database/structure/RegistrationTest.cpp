// The Access structure classes are found by their qualified names, with the
// letter case of the name ignored, and come ready to use.
#include "database/access/UAccessDBDictionary.h"
#include "database/access/UAccessDBHelper.h"
#include "database/access/UAccessStructureClassInit.h"
#include "database/access/UAccessTableCreator.h"
#include "database/UDBHelper.h"
#include "database/UTableCreator.h"

#include "platform/rtl/Exception.h"
#include "foundation/URttiUtil.h"

#include <gtest/gtest.h>

namespace {

// Checks that registering the Access classes makes them creatable by unit-qualified class name and
// by the name of the database kind. Creation by kind goes through a class name as well, which
// shows in the error for a kind whose class is not registered.
TEST(AccessRegistration, ClassesByQualifiedName)
{
    RegisterAccessStructureClasses();
    RegisterAccessStructureClasses();  // again: no harm
    EXPECT_EQ(TRttiUtil::CreateObject(QStringLiteral("UAccessDBHelper.TAccessDBHelper"))->ClassName(),
              QStringLiteral("TAccessDBHelper"));
    EXPECT_EQ(TRttiUtil::CreateObject(QStringLiteral("UAccessDBDictionary.TAccessDBDictionary"))->ClassName(),
              QStringLiteral("TAccessDBDictionary"));
    std::unique_ptr<TTableCreator> creator =
        TRttiUtil::CreateObjectAs<TTableCreator>(QStringLiteral("UAccessTableCreator.TAccessTableCreator"));
    // TypeList belongs to the creator interface, so the object is asked for as TTableCreator
    // instead of by class name alone.
    EXPECT_EQ(creator->TypeList().size(), 12);
}

TEST(AccessRegistration, KindNamesInAnyLetterCase)
{
    // Registered again here so that the test also passes when it is run alone or first.
    RegisterAccessStructureClasses();
    for (const QString &kind : {QStringLiteral("Access"), QStringLiteral("access"), QStringLiteral("ACCESS")}) {
        EXPECT_EQ(CreateDBHelperForKind(kind)->ClassName(), QStringLiteral("TAccessDBHelper")) << kind.toStdString();
        EXPECT_EQ(CreateTableCreatorForKind(kind)->ClassName(), QStringLiteral("TAccessTableCreator"));
    }
}

TEST(AccessRegistration, UnknownKindNamesTheClass)
{
    try {
        CreateDBHelperForKind(QStringLiteral("SQL Server"));
        // Reached only when nothing was thrown; FAIL ends the test there.
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Can not find class type: UMsSqlDBHelper.TMsSqlDBHelper"));
    }
}

} // namespace
