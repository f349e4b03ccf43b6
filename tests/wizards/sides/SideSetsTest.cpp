// The set controllers and UI packages of both sides: what the factory makes
// for each convert kind, which models and UI parts they hand their item
// parts, and how a change of an item part reaches the side's listener.
#include "tests/support/wizards/SidesFixture.h"

#include "tests/support/ExceptionText.h"
#include "wizards/sides/U1ItemDestSetController.h"
#include "wizards/sides/U1ItemSourceSetController.h"
#include "convert/UDestSetOptions.h"
#include "wizards/sides/UNItemDestSetController.h"
#include "wizards/models/UNItemDestSetOptions.h"
#include "wizards/sides/UNItemDestSetUIPackage.h"
#include "wizards/sides/UNItemSourceSetController.h"
#include "wizards/models/UNItemSourceSetOptions.h"
#include "wizards/sides/UNItemSourceSetUIPackage.h"
#include "wizards/models/USchemaChoiceOptions.h"
#include "wizards/preview/UShowDataSourceController.h"
#include "wizards/models/USourceItemsOptions.h"
#include "convert/USourceSetOptions.h"
#include "wizards/tablesource/UTableSourceController.h"

#include <QWidget>

using namespace sidestest;

namespace {

std::unique_ptr<TConvertTypeOptions> Kind(const char *ConvertType)
{
    return TConvertTypeOptions::CreateFromConvertType(QLatin1String(ConvertType));
}

// Takes the factory's part over and gives it back as the class the test names, by the session
// factory's own cast. T cannot be deduced from the argument, so each caller has to spell it out.
template <class T>
std::unique_ptr<T> Made(std::unique_ptr<TObject> Part)
{
    return TConvertSessionObjectFactory::As<T>(std::move(Part));
}

// Picks the trace lines of one part and keeps their order, for tests where other parts trace in
// between. The trace itself is left as it is.
QStringList Lines(const char *Prefix)
{
    QStringList kept;
    for (const QString &line : Trace())
        if (line.startsWith(QLatin1String(Prefix)))
            kept << line;
    return kept;
}

} // namespace

class SideSets : public SidesTest
{
};

TEST_F(SideSets, OneToOneSourceSideWrapsTheTableSourcePartAndForwardsItsModel)
{
    auto session = SidesFactory->NewSession(Kind("TableToTable"));
    auto controller = Made<TSourceSetController>(SidesFactory->NewSourceSetController(*session->ConvertTypeOptions()));
    auto *oneItem = dynamic_cast<T1ItemSourceSetController *>(controller.get());
    // ASSERT rather than EXPECT: the next line goes through this pointer, so the test must stop
    // here when the class is another one.
    ASSERT_NE(oneItem, nullptr);
    auto *wrapper = dynamic_cast<TShowDataSourceController *>(oneItem->ItemController());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->OriginType(), QStringLiteral("Table_Origin"));
    EXPECT_NE(dynamic_cast<TTableSourceController *>(wrapper->SourcePart()), nullptr);
    // The side lists only the wrapper. The table part inside it is reached through SourcePart().
    EXPECT_EQ(controller->SubControllers(), QList<TDataConvertController *>{wrapper});
    EXPECT_EQ(controller->ItemSourceController(), wrapper);

    controller->SetModel(session->SourceSetOptions());
    EXPECT_EQ(controller->SourceSetOptions(), session->SourceSetOptions());
    // One SetModel goes two levels down: the wrapper and the part it wraps end up with the same
    // item options object, not with the set options the side was given.
    EXPECT_EQ(wrapper->GetModel(), session->SourceSetOptions()->ItemSourceOptions());
    EXPECT_EQ(wrapper->SourcePart()->GetModel(), session->SourceSetOptions()->ItemSourceOptions());
}

TEST_F(SideSets, SetControllersRefuseModelsOfAnotherClass)
{
    auto session = SidesFactory->NewSession(Kind("TableToTable"));
    const TConvertTypeOptions &kind = *session->ConvertTypeOptions();
    auto source = Made<TSourceSetController>(SidesFactory->NewSourceSetController(kind));
    auto dest = Made<TDestSetController>(SidesFactory->NewDestSetController(kind));
    // The two sides' models are swapped on purpose. The expected text names the class the
    // parameter is declared with, the class the controller wants and the class it got, so renaming
    // any of the three changes it.
    EXPECT_EQ(testsupport::MessageOf([&] { source->SetModel(session->DestSetOptions()); }),
              QStringLiteral("Cast Error: TDataConvertModel to TSourceSetOptions, Real type: T1ItemDestSetOptions"));
    EXPECT_EQ(testsupport::MessageOf([&] { dest->SetModel(session->SourceSetOptions()); }),
              QStringLiteral("Cast Error: TDataConvertModel to TDestSetOptions, Real type: T1ItemSourceSetOptions"));
}

TEST_F(SideSets, OneItemDestinationSideHandsItsItemEveryCall)
{
    auto session = SidesFactory->NewSession(Kind("TableToTable"));
    auto controller = Made<TDestSetController>(SidesFactory->NewDestSetController(*session->ConvertTypeOptions()));
    ASSERT_NE(dynamic_cast<T1ItemDestSetController *>(controller.get()), nullptr);
    auto *item = dynamic_cast<TStandInDestController *>(controller->ItemDestController());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(controller->SubControllers(), QList<TDataConvertController *>{item});

    // Counting starts before the models are set and the package is bound. The single change
    // expected at the end therefore leaves no room for a notice from the set-up, SourceChanged or
    // ViewTarget.
    int changes = 0;
    controller->OnChange = [&](QObject *) { ++changes; };
    controller->SetModel(session->DestSetOptions());
    controller->SetSourceSetOptions(session->SourceSetOptions());
    EXPECT_EQ(item->GetModel(), session->DestSetOptions()->ItemDestOptions());
    // The item gets the item options of the source side, not the whole source set.
    EXPECT_EQ(item->SourceOptions(), session->SourceSetOptions()->ItemSourceOptions());

    TStandInPackage area(QStringLiteral("DestArea"));
    controller->BindUIPackage(&area);
    // A one-item side passes on the very package it was given, while a many-item side takes its
    // package apart and hands out the parts.
    EXPECT_EQ(item->GetUIPackage(), &area);

    controller->SourceChanged();
    controller->ViewTarget();
    // mid(1) drops the first DestItem line, which comes from the set-up before the bind, and
    // compares the rest in order. SourceChanged traces the class of the source options, which
    // shows that they had been handed over by then.
    EXPECT_EQ(Lines("DestItem.").mid(1), (QStringList{QStringLiteral("DestItem.Bind TStandInPackage"),
                                                      QStringLiteral("DestItem.SourceChanged TTableSourceOptions"),
                                                      QStringLiteral("DestItem.ViewTarget")}));

    // A change in the item part: the side saves (the item first), then its listener hears it.
    Trace().clear();
    // Calls the hook the side placed on its item, as an edit in the item's controls would. The
    // sender is null, so the side must manage without one.
    item->OnViewChange(nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Trace(), QStringList{QStringLiteral("DestItem.Save")});
}

TEST_F(SideSets, ManyTablesSourceSideHasOnlyTheChoicePart)
{
    auto session = SidesFactory->NewSession(Kind("TableSetToTableSet"));
    const TConvertTypeOptions &kind = *session->ConvertTypeOptions();
    auto controller = Made<TSourceSetController>(SidesFactory->NewSourceSetController(kind));
    auto *nItem = dynamic_cast<TNItemSourceSetController *>(controller.get());
    ASSERT_NE(nItem, nullptr);
    EXPECT_EQ(nItem->SetType(), QStringLiteral("SetTypeNToN"));
    // This kind has no item source part, so both ways of asking for it give null, and the UI
    // package below agrees. Code that works on any source side has to allow for that.
    EXPECT_EQ(nItem->ItemController(), nullptr);
    EXPECT_EQ(controller->ItemSourceController(), nullptr);
    EXPECT_EQ(controller->SubControllers(), QList<TDataConvertController *>{nItem->ChoiceController()});

    auto area = Made<TNItemSourceSetUIPackage>(SidesFactory->NewSourceAreaUIPackage(kind));
    EXPECT_EQ(area->ItemSourcePart(), nullptr);

    controller->SetModel(session->SourceSetOptions());
    auto *options = dynamic_cast<TNItemSourceSetOptions *>(session->SourceSetOptions());
    EXPECT_EQ(nItem->ChoiceController()->GetModel(), options->ChoiceOptions());

    QWidget form;
    form.setObjectName(QStringLiteral("SelectSourceDBSchemaDlg"));
    // The package is bound to the form first and the controller to the package second. The trace
    // below fixes this order: ChoicePart.Bind comes before Choice.Bind.
    area->Bind(&form);
    controller->BindUIPackage(area.get());
    EXPECT_EQ(nItem->ChoiceController()->GetUIPackage(), area->ChoicePart());
    // Compared whole without clearing first, so making the session, the controller and the package
    // must not leave a line either.
    EXPECT_EQ(Trace(), (QStringList{QStringLiteral("Choice.SetModel TSchemaChoiceOptions"),
                                    QStringLiteral("ChoicePart.Bind SelectSourceDBSchemaDlg"),
                                    QStringLiteral("Choice.Bind TStandInPackage")}));

    // Nothing to select without an item source part.
    controller->SelectSourceItem(QStringLiteral("Orders"));

    int changes = 0;
    controller->OnChange = [&](QObject *) { ++changes; };
    // With no item part to pass the choice on to, the choice's own change goes straight to the
    // side's listener. The many-files side below reports only when its file part does.
    nItem->ChoiceController()->OnViewChange(nullptr);
    EXPECT_EQ(changes, 1);
}

TEST_F(SideSets, ManyItemSidesRefuseAPlainUIPackage)
{
    auto session = SidesFactory->NewSession(Kind("TableSetToTableSet"));
    const TConvertTypeOptions &kind = *session->ConvertTypeOptions();
    auto source = Made<TSourceSetController>(SidesFactory->NewSourceSetController(kind));
    auto dest = Made<TDestSetController>(SidesFactory->NewDestSetController(kind));
    // A package of exactly the base class, which is why the message names TPartUIPackage both as
    // the declared and as the real type. It has no choice or container part that these sides could
    // hand on.
    TPartUIPackage plain;
    EXPECT_EQ(testsupport::MessageOf([&] { source->BindUIPackage(&plain); }),
              QStringLiteral("Cast Error: TPartUIPackage to TNItemSourceSetUIPackage, Real type: TPartUIPackage"));
    EXPECT_EQ(testsupport::MessageOf([&] { dest->BindUIPackage(&plain); }),
              QStringLiteral("Cast Error: TPartUIPackage to TNItemDestSetUIPackage, Real type: TPartUIPackage"));
}

TEST_F(SideSets, ManyFilesSourceSideShowsTheFirstChosenFile)
{
    // Built by hand, not by the factory. The same two strings go to the UI package below, and the
    // set type is passed on to the file part on both the controller and the package side.
    auto controller = std::make_unique<TNItemSourceSetController>(QStringLiteral("Csv"), QStringLiteral("SetTypeNTo1"));
    auto *file = dynamic_cast<TStandInSourceController *>(controller->ItemController());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->SetType(), QStringLiteral("SetTypeNTo1"));
    // The choice part stands before the file part, and the bind calls traced below follow the same
    // order.
    EXPECT_EQ(controller->SubControllers(),
              (QList<TDataConvertController *>{controller->ChoiceController(), file}));

    // The models of the table set stand in for those of a folder of files.
    auto session = SidesFactory->NewSession(Kind("TableSetToTable"));
    auto *options = dynamic_cast<TNItemSourceSetOptions *>(session->SourceSetOptions());
    ASSERT_NE(options, nullptr);
    auto *choice = dynamic_cast<TSchemaChoiceOptions *>(options->ChoiceOptions());
    // The names are out of alphabetical order on purpose: the first one chosen is b.csv, so a side
    // that sorted them would select a.csv and fail below.
    choice->ItemsOptions()->Items = QStringList{QStringLiteral("b.csv"), QStringLiteral("a.csv")};
    controller->SetModel(options);
    EXPECT_EQ(file->GetModel(), options->ItemSourceOptions());

    TNItemSourceSetUIPackage area(QStringLiteral("Csv"), QStringLiteral("SetTypeNTo1"));
    auto *filePart = dynamic_cast<TSourceUIPackage *>(area.ItemSourcePart());
    ASSERT_NE(filePart, nullptr);
    EXPECT_EQ(filePart->SetType, QStringLiteral("SetTypeNTo1"));
    QWidget form;
    form.setObjectName(QStringLiteral("FolderDlg"));
    // Drops the lines left by SetModel, so that the next comparison holds only the binds.
    Trace().clear();
    area.Bind(&form);
    controller->BindUIPackage(&area);
    EXPECT_EQ(Trace(), (QStringList{QStringLiteral("ChoicePart.Bind FolderDlg"), QStringLiteral("FilePart.Bind FolderDlg"),
                                    QStringLiteral("Choice.Bind TStandInPackage"),
                                    QStringLiteral("File.Bind TStandInPackage")}));

    int changes = 0;
    controller->OnChange = [&](QObject *) { ++changes; };
    Trace().clear();
    controller->ChoiceController()->OnViewChange(nullptr);
    // The choice is saved first, so that its options hold the current names, and only then is the
    // first of them, b.csv, handed to the file part. In the other order the file part would be
    // given the name from before the change.
    EXPECT_EQ(Trace(), (QStringList{QStringLiteral("Choice.Save"), QStringLiteral("File.SelectItem b.csv")}));
    // The file part reports its own change, which reaches the side's listener.
    EXPECT_EQ(changes, 0);
    file->OnViewChange(nullptr);
    EXPECT_EQ(changes, 1);

    // A direct selection goes straight to the file part. c.csv is not among the chosen names, so
    // the side does not check it against them.
    controller->SelectSourceItem(QStringLiteral("c.csv"));
    EXPECT_EQ(Trace().last(), QStringLiteral("File.SelectItem c.csv"));
}

TEST_F(SideSets, ManyTablesDestinationSideBindsOnlyItsContainer)
{
    auto session = SidesFactory->NewSession(Kind("TableSetToTableSet"));
    const TConvertTypeOptions &kind = *session->ConvertTypeOptions();
    auto controller = Made<TDestSetController>(SidesFactory->NewDestSetController(kind));
    auto *nItem = dynamic_cast<TNItemDestSetController *>(controller.get());
    ASSERT_NE(nItem, nullptr);
    auto *contain = dynamic_cast<TStandInContainController *>(nItem->ContainController());
    ASSERT_NE(contain, nullptr);
    auto *item = dynamic_cast<TStandInDestController *>(nItem->ItemController());
    ASSERT_NE(item, nullptr);
    // The side owns an item destination too, but lists only the container. Whatever walks the
    // sub-controllers therefore passes the item by.
    EXPECT_EQ(controller->SubControllers(), QList<TDataConvertController *>{contain});

    auto *options = dynamic_cast<TNItemDestSetOptions *>(session->DestSetOptions());
    controller->SetModel(options);
    controller->SetSourceSetOptions(session->SourceSetOptions());
    EXPECT_EQ(contain->GetModel(), options->ContainOptions());
    // Not being listed does not leave the item without a model: the side sets it directly, because
    // ViewTarget below needs the item.
    EXPECT_EQ(item->GetModel(), options->ItemDestOptions());

    auto area = Made<TNItemDestSetUIPackage>(SidesFactory->NewDestAreaUIPackage(kind));
    QWidget form;
    form.setObjectName(QStringLiteral("SelectDestDBSchemaDlg"));
    area->Bind(&form);
    controller->BindUIPackage(area.get());
    EXPECT_EQ(contain->GetUIPackage(), area->ContainPart());
    EXPECT_EQ(item->GetUIPackage(), nullptr);
    // The only line of the item so far: it was given its model but never bound to a package.
    EXPECT_EQ(Lines("DestItem."), QStringList{QStringLiteral("DestItem.SetModel TTableDestOptions")});

    controller->SourceChanged();
    // SourceChanged goes to the container and brings the source side's item options along, while
    // ViewTarget goes to the item.
    EXPECT_EQ(contain->LastSourceOptions, session->SourceSetOptions()->ItemSourceOptions());
    controller->ViewTarget();
    EXPECT_EQ(Trace().last(), QStringLiteral("DestItem.ViewTarget"));

    // The walks reach the container, never the item destination.
    Trace().clear();
    LoadControllerTree(controller.get());
    SaveControllerTree(controller.get());
    EXPECT_EQ(Trace(), (QStringList{QStringLiteral("Contain.Load"), QStringLiteral("Contain.Save")}));
}

// One side to bind to null. Package is the class the error must name, and Name becomes the end of
// the test's name, so it has to be unique and made of letters, digits or underscores.
struct NoPackageCase
{
    const char *Name;
    const char *ConvertType;
    bool Source;
    const char *Package;
};

class SideBoundToNoPackage : public SidesTest, public ::testing::WithParamInterface<NoPackageCase>
{
};

// A side bound to no UI package fails at once, as one bound to a package of
// another class does: every part goes on to use its package.
TEST_P(SideBoundToNoPackage, FailsWithTheCastErrorNamingNil)
{
    auto session = SidesFactory->NewSession(Kind(GetParam().ConvertType));
    const TConvertTypeOptions &kind = *session->ConvertTypeOptions();
    // Both branches are cast to the common base, since the conditional operator needs one type and
    // BindUIPackage is called through that base anyway.
    std::unique_ptr<TDataConvertController> controller =
        GetParam().Source ? Made<TDataConvertController>(SidesFactory->NewSourceSetController(kind))
                          : Made<TDataConvertController>(SidesFactory->NewDestSetController(kind));
    // A null package has no class to name, so the message says nil where the other refusals give
    // the real type.
    EXPECT_EQ(testsupport::MessageOf([&] { controller->BindUIPackage(nullptr); }),
              QStringLiteral("Cast Error: TPartUIPackage to %1, Real type: nil").arg(QLatin1String(GetParam().Package)));
}

// The first row, for example, runs as
// Cases/SideBoundToNoPackage.FailsWithTheCastErrorNamingNil/ManyTablesSource.
INSTANTIATE_TEST_SUITE_P(
    Cases, SideBoundToNoPackage,
    ::testing::Values(NoPackageCase{"ManyTablesSource", "TableSetToTableSet", true, "TNItemSourceSetUIPackage"},
                      NoPackageCase{"ManyTablesDest", "TableSetToTableSet", false, "TNItemDestSetUIPackage"}),
    [](const auto &info) { return std::string(info.param.Name); });
