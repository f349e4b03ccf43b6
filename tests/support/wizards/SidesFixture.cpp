#include "tests/support/wizards/SidesFixture.h"

#include "shell/product/UDatabasePageForms.h"

namespace sidestest {

QStringList &Trace()
{
    static QStringList trace;
    return trace;
}

std::unique_ptr<QObject> TSidesFactory::NewDialog(const QString &ItemType, const QString &PageName)
{
    // An empty form name means that the product's table has no page for this pair, and the base
    // class then decides.
    const QString form = DatabasePageForm(ItemType, PageName);
    if (!form.isEmpty())
        return MakeForm(form);
    return TConvertSessionObjectFactory::NewDialog(ItemType, PageName);
}

std::unique_ptr<TObject> TSidesFactory::NewFieldMapController(const TConvertTypeOptions &)
{
    return std::make_unique<TStandInController>(QStringLiteral("FieldMap"));
}

void TSidesFactory::RegisterPartClasses()
{
    // The model parts come from the base class; the calls below add only page parts.
    ModelsFactory::RegisterPartClasses();
    const auto source = [this](const char *Type, const char *Role, const char *Name) {
        RegisterSource(QLatin1String(Type), QLatin1String(Role), QLatin1String(Name));
    };
    const auto dest = [this](const char *Type, const char *Role, const char *Name) {
        RegisterDest(QLatin1String(Type), QLatin1String(Role), QLatin1String(Name));
    };
    // The product's own page parts of the table sources; stand-ins for the
    // rest (the set choice, the files and the targets).
    RegisterProductSourcePages({QStringLiteral("Table_Origin"), QStringLiteral("Table")});
    source("Table", "SourceSetChoiceUIPackage", "StandInChoiceUIPackage");
    source("Table", "SourceSetChoiceController", "StandInChoiceController");
    source("Txt", "SourceUIPackage", "StandInFileUIPackage");
    source("Txt", "SourceController", "StandInFileController");
    source("Txt", "SourceSetChoiceUIPackage", "StandInChoiceUIPackage");
    source("Txt", "SourceSetChoiceController", "StandInChoiceController");
    dest("Table", "DestUIPackage", "StandInDestUIPackage");
    dest("Table", "DestController", "StandInDestController");
    dest("Table", "DestSetContainUIPackage", "StandInContainUIPackage");
    dest("Table", "DestSetContainController", "StandInContainController");
}

void RegisterStandIns()
{
    using F = TConvertSessionObjectFactory;
    const auto package = [](const char *Name, const char *Role) {
        // The makers run after this function has returned, so each keeps its own copy of the role.
        // A "StandInDestUIPackage" bound to no owner, for example, traces "DestPart.Bind nil".
        const QString role = QLatin1String(Role);
        F::RegisterPartMaker(QLatin1String(Name), [role](const TPartArgs &) {
            return std::make_unique<TStandInPackage>(role);
        });
    };
    package("StandInChoiceUIPackage", "ChoicePart");
    package("StandInFileUIPackage", "FilePart");
    package("StandInDestUIPackage", "DestPart");
    package("StandInContainUIPackage", "ContainPart");
    package("GridPreviewUIPackage", "PreviewPart");
    package("FieldMapUIPackage", "FieldMapPart");
    package("NullItemMapUIPackage", "ItemMapPart");
    F::RegisterPartMaker(QStringLiteral("StandInChoiceController"), [](const TPartArgs &) {
        return std::make_unique<TStandInController>(QStringLiteral("Choice"));
    });
    F::RegisterPartMaker(QStringLiteral("StandInFileController"), [](const TPartArgs &) {
        return std::make_unique<TStandInSourceController>(QStringLiteral("File"));
    });
    F::RegisterPartMaker(QStringLiteral("StandInDestController"), [](const TPartArgs &) {
        return std::make_unique<TStandInDestController>(QStringLiteral("DestItem"));
    });
    F::RegisterPartMaker(QStringLiteral("StandInContainController"), [](const TPartArgs &) {
        return std::make_unique<TStandInContainController>(QStringLiteral("Contain"));
    });
    for (const char *name : {"GridPreviewController", "NullItemMapController", "ConvertSessionExecuteController",
                             "ConvertRowsSelectController", "ConvertMiscController"}) {
        // The role is the name without its ending: "GridPreviewController" traces as
        // "GridPreview", so its load shows as "GridPreview.Load".
        const QString role = QString::fromLatin1(name).remove(QStringLiteral("Controller"));
        F::RegisterPartMaker(QLatin1String(name), [role](const TPartArgs &) {
            return std::make_unique<TStandInController>(role);
        });
    }
}

void SidesTest::SetUp()
{
    ModelsTest::SetUp();
    // The plain factory made by the base SetUp gives way to SidesFactory. The inherited NewSession
    // works through Factory, so it cannot be used in these tests.
    Factory.reset();
    RegisterStandIns();
    SidesFactory = std::make_unique<TSidesFactory>();
    SidesFactory->Init();
    // The list is shared by the whole process, so it is emptied last, dropping entries from
    // earlier tests and from this setup.
    Trace().clear();
}

void SidesTest::TearDown()
{
    // This factory has to go before the base class clears the sides, the same order ModelsTest
    // keeps for its own.
    SidesFactory.reset();
    ModelsTest::TearDown();
}

} // namespace sidestest
