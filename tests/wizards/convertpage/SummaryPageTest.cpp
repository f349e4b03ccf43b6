// The Summary page's rows selection and run options on the real page form:
// what a session file shows, what the page saves back, counts beyond the
// spin boxes' default range and below zero, the proposed log file and its
// check (a missing file is made, an existing one keeps its lines, one that
// cannot be made is refused with the page's message).
#include "ConvertPageFixture.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/USystemUtil.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace convertpagetest;

namespace {

// Follows the row selection and the run options from the session file through the option models
// into the page's controls, and back again. A test loads a session, binds both controllers, then
// loads, edits or saves and compares the controls with the models. Binding alone already sets the
// defaults and proposes a log file, so files and values that matter to it must be prepared
// earlier. The fixture's recording dialogs supply file choices and keep the messages shown.
class SummaryPage : public ConvertPageTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as it provides the databases in which the tables are made.
        ConvertPageTest::SetUp();
        // A fixed day for the proposed log file's name.
        SetClock([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2)); });
        // A count of 0 creates both tables and inserts no rows; these tests copy nothing.
        MakeTables(0);
    }
    void TearDown() override
    {
        // The clock is shared beyond this fixture, so the fixed day is removed before the next
        // test.
        SetClock(nullptr);
        ConvertPageTest::TearDown();
    }

    // Uses isHidden because isVisible is false for every control while the page itself is not
    // shown, and most of these tests do not show it.
    bool CountsShown() const
    {
        return !RowsPackage.edtConvertRows->isHidden() && !RowsPackage.edtSkipRows->isHidden()
               && !RowsPackage.lblSkipRows->isHidden();
    }
    // Not the plain opposite of CountsShown: if only some of the three controls are hidden, both
    // return false, so a half-updated page fails either check.
    bool CountsHidden() const
    {
        return RowsPackage.edtConvertRows->isHidden() && RowsPackage.edtSkipRows->isHidden()
               && RowsPackage.lblSkipRows->isHidden();
    }

    // Compares raw bytes, so line ends count; the marker tells a missing file from an empty one.
    static QByteArray Bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(SummaryPage, ANewPageSelectsAllRowsWithTheCountsHidden)
{
    LoadSession({"SourceTable=s", "DestTable=t"});
    BindSummary();
    // No options have been loaded yet, so this is the state that binding alone leaves.
    EXPECT_EQ(RowsPackage.cbbConvertRows->currentText(), "All");
    EXPECT_TRUE(CountsHidden());
    // Only the selection and the rows count are parked while values load.
    EXPECT_EQ(Rows->GetView()->HookedEventNames(),
              QStringList({"cbbConvertRows.OnChange", "edtConvertRows.OnChange"}));
}

// One case of the round trip: the values in the session file, what the page shows after loading
// them, and what it saves.
struct TRowsCase
{
    const char *Name;
    QString Type;
    int LoadRows;
    int SkipRows;
    // What the page shows after the load.
    QString Shown;
    bool CountsShown;
    int ShownRows;
    int ShownSkip;
    // What the page saves.
    int SavedRows;
    // The skip count is saved under "All" as well, while the rows count becomes 0.
    int SavedSkip;
};

class RowsSelection : public SummaryPage, public ::testing::WithParamInterface<TRowsCase>
{
};

TEST_P(RowsSelection, LoadsIntoThePageAndSavesBack)
{
    const TRowsCase &c = GetParam();
    LoadSession({"SourceTable=s", "DestTable=t", "LoadRowsType=" + c.Type, "LoadRows=" + QString::number(c.LoadRows),
                 "SkipRows=" + QString::number(c.SkipRows)});
    BindSummary();
    Rows->LoadSessionOptions();
    EXPECT_EQ(RowsPackage.cbbConvertRows->currentText(), c.Shown);
    EXPECT_EQ(CountsShown(), c.CountsShown);
    EXPECT_EQ(RowsPackage.edtConvertRows->value(), c.ShownRows);
    EXPECT_EQ(RowsPackage.edtSkipRows->value(), c.ShownSkip);

    Rows->SaveSessionOptions();
    const TConvertRowsSelectOptions *options = Session->RowsSelectOptions();
    // The item's own spelling is saved, not the file's: "PART" selects the item "Part" and goes
    // back as "Part".
    EXPECT_EQ(options->LoadRowsType, c.Shown);
    EXPECT_EQ(options->LoadRows, c.SavedRows);
    EXPECT_EQ(options->SkipRows, c.SavedSkip);

    // And so into the session file.
    const QString saved = Path("saved.uld");
    options->SaveToFile(saved, "Load");
    TIniFile ini(saved);
    // The default of -99 is a value no case expects, so a key missing from the file fails the
    // check.
    EXPECT_EQ(ini.ReadInteger("Load", "LoadRows", -99), c.SavedRows);
    EXPECT_EQ(ini.ReadInteger("Load", "SkipRows", -99), c.SavedSkip);
}

// A Qt spin box stops at 99 by default, so 500 only survives if the page widens the range. Under
// "All", 7 and 3 are loaded into the hidden boxes, but 0 and 3 are saved. The counts -5 and -7 are
// shown and saved as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowsSelection,
    ::testing::Values(TRowsCase{"PartBeyondTheSpinDefault", "Part", 500, 20, "Part", true, 500, 20, 500, 20},
                      TRowsCase{"PartInCapitals", "PART", 100000, 250000, "Part", true, 100000, 250000, 100000, 250000},
                      TRowsCase{"AllSavesNoRowsButTheSkip", "All", 7, 3, "All", false, 7, 3, 0, 3},
                      TRowsCase{"NegativeCountsAreClamped", "Part", -5, -7, "Part", true, 0, 0, 0, 0}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(SummaryPage, TheLiveSkipEditSavesTheLoadedValuesDuringTheLoad)
{
    LoadSession({"SourceTable=s", "DestTable=t", "LoadRowsType=Part", "LoadRows=500", "SkipRows=20"});
    BindSummary();
    int changes = 0;
    // Attached after binding and before the load, so only changes raised by the load are counted.
    Rows->OnChange = [&changes](QObject *) { ++changes; };
    Rows->LoadSessionOptions();
    // The skip edit's change saved the view once, with the rows count whole.
    EXPECT_EQ(changes, 1);
    // The save happens in the middle of the load, so the rows box must already hold 500 by then;
    // otherwise its older value would overwrite the model.
    EXPECT_EQ(Session->RowsSelectOptions()->LoadRows, 500);
    EXPECT_EQ(Session->RowsSelectOptions()->SkipRows, 20);
    EXPECT_EQ(Session->RowsSelectOptions()->LoadRowsType, "Part");
}

TEST_F(SummaryPage, ATypeThatIsNoItemChangesNeitherSelectionNorCounts)
{
    LoadSession({"SourceTable=s", "DestTable=t"});
    BindSummary();
    // Set on the model directly, after binding, so the page still stands at its "All" default when
    // the unknown type arrives.
    Session->RowsSelectOptions()->LoadRowsType = "Half";
    Session->RowsSelectOptions()->LoadRows = 9;
    Rows->LoadSessionOptions();
    EXPECT_EQ(RowsPackage.cbbConvertRows->currentText(), "All");
    EXPECT_TRUE(CountsHidden());
    // The number is still loaded; only the selection and the hidden state of the counts stay as
    // they were.
    EXPECT_EQ(RowsPackage.edtConvertRows->value(), 9);
}

TEST_F(SummaryPage, ChoosingPartByKeyboardShowsTheCountsAndSavesTheChoice)
{
    LoadSession({"SourceTable=s", "DestTable=t"});
    BindSummary();
    // The page is shown so that the combo box can take the focus and the keys as it would from a
    // user.
    Summary->show();
    int changes = 0;
    Rows->OnChange = [&changes](QObject *) { ++changes; };
    RowsPackage.cbbConvertRows->setFocus();
    // The down key moves from "All" to the next item, "Part", and raises the same change as a
    // user's choice.
    QTest::keyClick(RowsPackage.cbbConvertRows, Qt::Key_Down);
    EXPECT_EQ(RowsPackage.cbbConvertRows->currentText(), "Part");
    EXPECT_TRUE(CountsShown());
    EXPECT_EQ(changes, 1);
    // The choice reaches the model at once, with no call to SaveSessionOptions.
    EXPECT_EQ(Session->RowsSelectOptions()->LoadRowsType, "Part");
    QTest::keyClick(RowsPackage.cbbConvertRows, Qt::Key_Up);
    EXPECT_TRUE(CountsHidden());
    EXPECT_EQ(Session->RowsSelectOptions()->LoadRowsType, "All");
}

TEST_F(SummaryPage, RunOptionsLoadAndSaveWholeAndClamped)
{
    const QString log = Path("run.log");
    LoadSession({"SourceTable=s", "DestTable=t", "ErrorsToAllow=100000", "LogFile=" + log});
    BindSummary();
    Misc->LoadSessionOptions();
    EXPECT_EQ(MiscPackage.edtErrorsToAllow->value(), 100000);
    EXPECT_EQ(MiscPackage.edtLogFile->text(), log);
    // The check made the chosen file.
    EXPECT_TRUE(QFile::exists(log));

    // The model is emptied first, so the values found after the save can only have come from the
    // page.
    Session->MiscOptions()->ErrorsToAllow = 0;
    Session->MiscOptions()->LogFile.clear();
    Misc->SaveSessionOptions();
    EXPECT_EQ(Session->MiscOptions()->ErrorsToAllow, 100000);
    EXPECT_EQ(Session->MiscOptions()->LogFile, log);

    // The negative limit becomes 0 on its way through the page: the load puts it into the edit and
    // the save brings back 0.
    Session->MiscOptions()->ErrorsToAllow = -3;
    Misc->LoadSessionOptions();
    Misc->SaveSessionOptions();
    EXPECT_EQ(Session->MiscOptions()->ErrorsToAllow, 0);
    const QString saved = Path("saved.uld");
    Session->MiscOptions()->SaveToFile(saved, "Load");
    EXPECT_EQ(TIniFile(saved).ReadInteger("Load", "ErrorsToAllow", -99), 0);
}

TEST_F(SummaryPage, ProposesTodaysLogFileAndKeepsTheLinesItHolds)
{
    const QString proposed = AppDataSubFolder("Tarnwick") + "20260307.log";
    // The fixed day, 7 March 2026, gives 20260307. The test ends here if the path is not the
    // expected one, before the file below is truncated.
    ASSERT_TRUE(proposed.endsWith("/Tarnwick/20260307.log")) << proposed.toStdString();
    {
        QFile f(proposed);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Written before binding, because binding proposes this file and checks it; the check must
        // leave the line in place.
        f.write("[09:00:00] an earlier run\r\n");
    }
    LoadSession({"SourceTable=s", "DestTable=t"});
    BindSummary();
    EXPECT_EQ(MiscPackage.edtLogFile->text(), proposed);
    EXPECT_TRUE(MiscPackage.edtLogFile->isReadOnly());
    EXPECT_EQ(Bytes(proposed), QByteArray("[09:00:00] an earlier run\r\n"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

TEST_F(SummaryPage, TheLogFileCheckMakesAMissingFileEmpty)
{
    const QString proposed = AppDataSubFolder("Tarnwick") + "20260307.log";
    // Another test or run may have left this file, so it is removed to make the check create it.
    QFile::remove(proposed);
    LoadSession({"SourceTable=s", "DestTable=t"});
    BindSummary();
    // An empty result means the file exists with no content; a missing one would read as the
    // marker.
    EXPECT_EQ(Bytes(proposed), QByteArray());
    const QString chosen = Path("chosen.log");
    // Changing the text is enough to start the check; nothing is loaded or saved here.
    MiscPackage.edtLogFile->setText(chosen);
    EXPECT_EQ(Bytes(chosen), QByteArray());
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

TEST_F(SummaryPage, ALogFileChosenWithTheFileDialogIsCheckedAndSaved)
{
    LoadSession({"SourceTable=s", "DestTable=t"});
    BindSummary();
    const QString chosen = Path("picked.log");
    // The answer is set before Browse, which asks for the file during the call.
    Dialogs.AnswerFile(chosen);
    MiscPackage.edtLogFile->Browse();
    EXPECT_EQ(MiscPackage.edtLogFile->text(), chosen);
    EXPECT_TRUE(QFile::exists(chosen));
    Misc->SaveSessionOptions();
    EXPECT_EQ(Session->MiscOptions()->LogFile, chosen);
}

TEST_F(SummaryPage, ALogFileThatCannotBeMadeIsRefusedAndTheEditEmptied)
{
    LoadSession({"SourceTable=s", "DestTable=t"});
    BindSummary();
    // The parent folder does not exist, so the file cannot be created.
    const QString bad = Path("no such folder/run.log");
    MiscPackage.edtLogFile->setText(bad);
    // The test stops here without exactly one message, since the checks below read its text.
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    const QString message = Dialogs.LastMessage();
    EXPECT_TRUE(message.startsWith("Can not create log file \"" + bad + "\": ")) << message.toStdString();
    EXPECT_TRUE(message.endsWith(", please select another file.")) << message.toStdString();
    // The message must be longer than its fixed parts alone, which proves that a reason stands
    // between them without tying the test to the system's wording.
    EXPECT_GT(message.size(), QString("Can not create log file \"" + bad + "\": , please select another file.").size());
    EXPECT_EQ(MiscPackage.edtLogFile->text(), QString());
    // The check may create a file but must not create the folder for it.
    EXPECT_FALSE(QDir(Path("no such folder")).exists());
    Misc->SaveSessionOptions();
    // The refused name must not reach the session: the emptied edit is saved as no log file.
    EXPECT_EQ(Session->MiscOptions()->LogFile, QString());
}

TEST_F(SummaryPage, PackagesOfAnotherClassFailAtBindTime)
{
    LoadSession({"SourceTable=s", "DestTable=t"});
    TConvertRowsSelectController rows;
    // A matching model is set first, so the exception can only come from the package.
    rows.SetModel(Session->RowsSelectOptions());
    try {
        rows.BindUIPackage(&MiscPackage);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, "Cast Error: TPartUIPackage to TConvertRowsSelectUIPackage, Real type: "
                             "TConvertMiscUIPackage");
    }
    TConvertMiscController misc;
    // Models are checked in the same way as packages: the rows options are refused by the run
    // options controller when they are set.
    EXPECT_THROW(misc.SetModel(Session->RowsSelectOptions()), Exception);
}

} // namespace
