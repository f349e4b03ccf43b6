// The field map over a genuine Access file as the source: its columns are
// mapped to a target table by name ignoring case, the columns without a
// field are left out, a NULLIF text is typed for one of them, and the copy
// made from the saved session holds the genuine rows.
#include "tests/support/wizards/ModelsFixture.h"
#include "MapPageFixture.h"

#include "tests/support/RecordingDialogs.h"
#include "convert/UConvertOutputer.h"
#include "convert/UConvertSessionExecutor.h"
#include "convert/UConvertStatus.h"
#include "convert/UDestSetOptions.h"
#include "wizards/fieldmap/UFieldMapClassInit.h"
#include "wizards/fieldmap/UFieldMapUIPackage.h"
#include "platform/dac/genuine/UGenuineAccess.h"
#include "platform/dac/genuine/UGenuineAccessFile.h"
#include "wizards/forms/USetTableDlg.h"
#include "convert/USourceSetOptions.h"
#include "wizards/models/UTableDestOptions.h"
#include "wizards/fieldmap/UTableFieldMapController.h"
#include "wizards/models/UTableSourceOptions.h"

#include <QFile>
#include <QFileInfo>

using namespace modelstest;

using fieldmaptest::MapPage;

namespace {

// Builds an append session from the Fruit table to one whose name holds a space, so the saved
// session and the copy must cope with such a name. The names are set before AfterLoad on both
// sides.
std::unique_ptr<TConvertSession> FruitSession(TConvertSessionObjectFactory &factory)
{
    auto session = factory.NewSession(TConvertTypeOptions::CreateFromConvertType(QStringLiteral("TableToTable")));
    auto *source = TRttiUtil::Cast<TTableSourceOptions>(session->SourceSetOptions()->ItemSourceOptions());
    source->SetItemName(QStringLiteral("Fruit"));
    source->AfterLoad();
    auto *dest = TRttiUtil::Cast<TTableDestOptions>(session->DestSetOptions()->ItemDestOptions());
    dest->SetTableName(QStringLiteral("Fruit Facts"));
    dest->SetLoadType(QStringLiteral("Append"));
    dest->AfterLoad();
    return session;
}

class GenuineFieldMap : public ModelsTest
{
};

TEST_F(GenuineFieldMap, MapsTheGenuineColumnsAndCopiesTheirRows)
{
    // The test needs both the reader and the sample file; where either is absent it is skipped,
    // not failed.
    if (!dac::GenuineAccessReaderAvailable())
        GTEST_SKIP() << "built without MDB Tools";
    const QString file = GenuineCopy();
    if (file.isEmpty())
        GTEST_SKIP() << "genuine fixtures not found (TARNWICK_GENUINE_FIXTURES names their folder)";
    GenuineSide genuine(file);
    // Done before the session is made, so that its source options look at this file. The side is
    // passed by pointer, and genuine is declared ahead of session and page so that it outlives
    // them.
    SetSourceDBSide(&genuine.Side);
    // Four fields against eleven source columns, in another order and partly in another case: a
    // map by position is ruled out, and names have to match without regard to case.
    Target->Exec("create table [Fruit Facts] (FRUIT text(50), Sugar long, Fat long, [vit c] long)");
    TRecordingDialogServices dialogs;

    auto session = FruitSession(*Factory);
    MapPage page(*session);
    page.Controller.DestChanged();
    TTableFieldMapView *view = page.View();
    ASSERT_EQ(view->RowCount(), 11);
    QStringList mapped;
    // Rows without a field are taken out, since an included row without a target fails validation.
    for (int row = 0; row < view->RowCount(); ++row) {
        if (view->GetDestField(row).isEmpty())
            view->SetIncluded(row, false);
        else
            mapped << view->GetSourceField(row) + "=" + view->GetDestField(row);
        // A Fat value of "0" is to arrive as null.
        if (view->GetSourceField(row) == "Fat")
            view->SetNullIf(row, "0");
    }
    // Follows the order of the source columns; the right-hand names have the target's spelling.
    EXPECT_EQ(mapped, QStringList({"Fruit=FRUIT", "Fat=Fat", "Sugar=Sugar", "Vit C=vit c"}));
    ASSERT_TRUE(ValidateControllerTree(&page.Controller)) << dialogs.LastMessage().toStdString();
    SaveControllerTree(&page.Controller);
    const QString sessionFile = Path("fruit.uld");
    session->SaveToFile(sessionFile);

    // The copy runs from the file just written, so it proves what was saved and not what the page
    // still holds in memory.
    auto loaded = NewSession("TableToTable", sessionFile);
    QuietOutputer outputer;
    TConvertSessionExecutor executor;
    executor.SetSession(loaded.get());
    executor.SetOutputer(&outputer);
    executor.Execute();

    // Builds the expected rows from the source itself, applying the NULLIF rule by hand.
    QStringList expected;
    for (QString row : testsupport::RowsOf(*genuine.Connection, "select [Fruit], [Fat], [Sugar], [Vit C] from [Fruit]")) {
        QStringList values = row.split('|');
        // Index 1 is Fat in this select. A row "x|0|8|5" becomes "x|<null>|8|5", while a zero in
        // another column stays.
        if (values.at(1) == "0")
            values[1] = "<null>";
        expected << values.join('|');
    }
    // Neither select has an order, so both lists are sorted before they are compared.
    expected.sort();
    QStringList copied = Target->Rows("select FRUIT, Fat, Sugar, [vit c] from [Fruit Facts]");
    copied.sort();
    // Without this, an empty source and an empty copy would count as equal.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(copied, expected) << outputer.Lines.join('\n').toStdString();
}

} // namespace
