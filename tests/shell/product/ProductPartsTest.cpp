// The product factory with the session models registered as the program
// registers them at start: every model named in the part table is made by
// that name, and each sample session loads into the right models.
#include "tests/support/wizards/ModelsFixture.h"
#include "tests/support/TestSupport.h"
#include "convert/UConvertSession.h"
#include "convert/UConvertTypeOptions.h"
#include "convert/UItemMapOptions.h"
#include "convert/USourceOptions.h"
#include "convert/UDestOptions.h"
#include "convert/USourceSetOptions.h"
#include "convert/UDestSetOptions.h"
#include "shell/product/UPlintfordSessionObjectFactory.h"
#include "wizards/models/UWizardModelClassInit.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Real source and target files as the two sides, and the product's factory.
class ProductPartsTest : public modelstest::ModelsTest
{
protected:
    // The model classes are registered first, because the factory makes models by class name. The
    // base set-up follows, and the factory is created last.
    void SetUp() override
    {
        modelstest::InitClasses();
        ModelsTest::SetUp();
        Product = TPlintfordSessionObjectFactory::Create();
    }
    // Takes things down in the reverse order of SetUp: the factory goes while the base fixture is
    // still set up.
    void TearDown() override
    {
        Product.reset();
        ModelsTest::TearDown();
    }
    std::unique_ptr<TPlintfordSessionObjectFactory> Product;
};

// A null object gives "(none)", so a model that was not made shows as a readable mismatch instead
// of a crash. The pointer is only borrowed.
QString ClassOf(const TObject *object)
{
    return object ? object->ClassName() : QStringLiteral("(none)");
}

TEST_F(ProductPartsTest, EveryOptionsRoleMakesItsModel)
{
    struct Case
    {
        bool Source;
        const char *Type;
        const char *Expected;
    };
    // The source side accepts a plain type and its _Origin form and makes the same class for both:
    // Table_Origin gives TTableSourceOptions, as Table does.
    const Case cases[] = {
        {true, "Table", "TTableSourceOptions"},
        {true, "Query", "TQuerySourceOptions"},
        {true, "Table_Origin", "TTableSourceOptions"},
        {true, "Query_Origin", "TQuerySourceOptions"},
        {false, "Table", "TTableDestOptions"},
    };
    for (const Case &c : cases) {
        const QString type = QString::fromLatin1(c.Type);
        // The factory's result is a temporary that lives until the end of the full expression, so
        // ClassOf reads the name while the model still exists.
        const QString made = c.Source ? ClassOf(Product->NewSourceOptions(type).get())
                                      : ClassOf(Product->NewDestOptions(type).get());
        EXPECT_EQ(made, QString::fromLatin1(c.Expected)) << c.Type;
    }
    // For the same type, Table, the role decides the class: a choice model on the source side and
    // a contain model on the target side.
    EXPECT_EQ(ClassOf(Product->NewSourceSetChoiceOptions(QStringLiteral("Table")).get()),
              QStringLiteral("TSchemaChoiceOptions"));
    EXPECT_EQ(ClassOf(Product->NewDestSetContainOptions(QStringLiteral("Table")).get()),
              QStringLiteral("TSchemaContainOptions"));
    EXPECT_EQ(ClassOf(Product->NewItemMapSourceColumnOptions(QStringLiteral("TableSet")).get()),
              QStringLiteral("TTableItemMapSourceColumnOptions"));
    EXPECT_EQ(ClassOf(Product->NewItemMapDestColumnOptions(QStringLiteral("TableSet")).get()),
              QStringLiteral("TTableItemMapDestColumnOptions"));
}

struct SessionCase
{
    const char *File;
    const char *SourceSet;
    const char *DestSet;
    const char *ItemMap;
};

// ProductPartsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SampleSessionTest : public ProductPartsTest, public ::testing::WithParamInterface<SessionCase>
{
};

TEST_P(SampleSessionTest, LoadsIntoTheKindsModels)
{
    const SessionCase &c = GetParam();
    // The sample databases, filled by the scripts the sample command runs.
    Source->Executor->ExecSql(QString::fromUtf8(ReadBytes(testsupport::sourceDir() + QStringLiteral("/examples/sql/source.sql"))));
    Target->Executor->ExecSql(QString::fromUtf8(ReadBytes(testsupport::sourceDir() + QStringLiteral("/examples/sql/target.sql"))));
    const QString file = testsupport::sourceDir() + QStringLiteral("/examples/sessions/") + QString::fromLatin1(c.File);
    // A missing sample stops the test here, with its path in the message, before LoadSession is
    // asked to read it.
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    std::unique_ptr<TTaskSession> task = Product->LoadSession(file);
    // The cast gives null both for no task and for a task of another class, so one assertion
    // covers both. The task stays the owner, and session is valid only while it lives.
    auto *session = dynamic_cast<TConvertSession *>(task.get());
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(ClassOf(session->SourceSetOptions()), QString::fromLatin1(c.SourceSet));
    EXPECT_EQ(ClassOf(session->DestSetOptions()), QString::fromLatin1(c.DestSet));
    EXPECT_EQ(ClassOf(session->ItemMapOptions()), QString::fromLatin1(c.ItemMap));
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SampleSessionTest,
    ::testing::Values(
        SessionCase{"customers.uld", "T1ItemSourceSetOptions", "T1ItemDestSetOptions", "T1To1ItemMapOptions"},
        SessionCase{"customer-totals.ulq", "T1ItemSourceSetOptions", "T1ItemDestSetOptions", "T1To1ItemMapOptions"},
        SessionCase{"all-orders.uls", "TNItemSourceSetOptions", "T1ItemDestSetOptions", "TNTo1ItemMapOptions"},
        SessionCase{"everything.ula", "TNItemSourceSetOptions", "TNItemDestSetOptions", "TNToNItemMapOptions"}),
    [](const ::testing::TestParamInfo<SessionCase> &info) {
        // GoogleTest names may not hold dots or hyphens, so the name ends at the first dot and
        // drops hyphens: customer-totals.ulq becomes customertotals.
        std::string name;
        for (const char *p = info.param.File; *p && *p != '.'; ++p)
            if (*p != '-')
                name += *p;
        return name;
    });

} // namespace
