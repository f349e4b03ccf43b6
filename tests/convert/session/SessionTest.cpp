// Session files: one section, the models in order, the ".bak" copy, other
// sections surviving, the convert type from the sniffed section or the
// extension, the recent lists, modification by a fresh load.
#include "SessionModels.h"
#include "tests/support/ExceptionText.h"
#include "tests/support/TestSupport.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/IniFiles.h"
#include "convert/UConvertItem.h"
#include "convert/UConvertMiscOptions.h"
#include "convert/UConvertRowsSelectOptions.h"
#include "convert/UConvertSession.h"
#include "convert/UConvertTypeOptions.h"
#include "convert/URecentFileList.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

// Gives each test a reset world with one table, Fruit, plus its own factory and directory. Tests
// that need other tables or failures set them in the world after SetUp.
class SessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The world is shared by the whole process, so it is reset before Fruit is inserted; the
        // other way round the table would be lost.
        FakeWorld::Get().Reset();
        RegisterFakeParts();
        Factory.Init();
        FakeWorld::Get().Tables.insert(QStringLiteral("Fruit"),
                                       FakeTable{{QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Price")},
                                                 {{QStringLiteral("1"), QStringLiteral("Apple"), QStringLiteral("2")}}});
        Dir = testsupport::freshDir();
    }

    std::unique_ptr<TConvertSession> NewSession(const QString &convertType)
    {
        return Factory.NewSession(TConvertTypeOptions::CreateFromConvertType(convertType));
    }

    // A session of the kind with every model holding something to save.
    std::unique_ptr<TConvertSession> FilledSession(const QString &convertType)
    {
        auto session = NewSession(convertType);
        auto *source = static_cast<FakeSourceSet *>(session->SourceSetOptions());
        // A many-item source lists Fruit twice: that makes two items, enough for a batch, while
        // the world needs only one table.
        if (source->Many)
            source->Tables = {QStringLiteral("Fruit"), QStringLiteral("Fruit")};
        source->ItemSourceOptions()->SetItemName(QStringLiteral("Fruit"));
        // The selection is emptied first, so exactly columns 0 and 2 remain and Name is left out.
        // A selection with a gap shows that the indexes themselves are saved, not just their
        // number.
        source->ItemSourceOptions()->ClearSelectedColumns();
        source->ItemSourceOptions()->AddSelectedColumn(0, QStringLiteral("Id"));
        source->ItemSourceOptions()->AddSelectedColumn(2, QStringLiteral("Price"));
        static_cast<FakeDestOptions *>(session->DestSetOptions()->ItemDestOptions())->Target = QStringLiteral("Stock");
        session->MiscOptions()->ErrorsToAllow = 7;
        session->MiscOptions()->LogFile = QStringLiteral("run.log");
        session->RowsSelectOptions()->LoadRowsType = QStringLiteral("Part");
        session->RowsSelectOptions()->LoadRows = 5;
        session->RowsSelectOptions()->SkipRows = 2;
        return session;
    }

    QString ReadText(const QString &name) const
    {
        // The file is opened without text mode, so the \r\n line ends stay and tests can compare
        // them. A file that cannot be opened reads as an empty string.
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    TestFactory Factory;
    QString Dir;
};

// One session kind with the extension and recent list that belong to it. The name becomes part of
// the test's name, so it must be unique and hold only letters, digits and underscores.
struct KindCase
{
    const char *name;
    QString convertType;
    QString ext;
    QString recentKey;
};

class SessionKindTest : public SessionTest, public ::testing::WithParamInterface<KindCase>
{
};

// Saves a filled session, checks the text of the file, then loads it through the factory and
// compares the models. It ends with the recent list, which should have the file on top.
TEST_P(SessionKindTest, RoundTripsThroughOneSection)
{
    const QString file = Dir + QStringLiteral("/s") + GetParam().ext;
    auto session = FilledSession(GetParam().convertType);
    session->SaveToFile(file);

    const QString text = ReadText(file);
    // None of the saved values holds a bracket, so a single "[" means a single section.
    EXPECT_EQ(text.count(QLatin1Char('[')), 1) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Load]"))) << text.toStdString();
    // Columns are numbered from 0 in memory and from 1 in the file, so the selected 0 and 2 are
    // written as 1|3.
    EXPECT_TRUE(text.contains(QStringLiteral("Columns=1|3"))) << text.toStdString();
    // The models write in the order of the list: the convert type first, misc last.
    EXPECT_LT(text.indexOf(QStringLiteral("ConvertType=")), text.indexOf(QStringLiteral("TargetTable=")));
    EXPECT_LT(text.indexOf(QStringLiteral("TargetTable=")), text.indexOf(QStringLiteral("LoadRowsType=")));
    EXPECT_LT(text.indexOf(QStringLiteral("LoadRowsType=")), text.indexOf(QStringLiteral("ErrorsToAllow=")));

    ASSERT_TRUE(Factory.IsSessionFile(file));
    std::unique_ptr<TTaskSession> loaded = Factory.LoadSession(file);
    // LoadSession returns the general task session type; the checked cast makes the test stop
    // here, not crash, if another kind comes back.
    auto *convert = dynamic_cast<TConvertSession *>(loaded.get());
    ASSERT_NE(convert, nullptr);
    EXPECT_EQ(convert->ConvertTypeOptions()->ConvertType, GetParam().convertType);
    EXPECT_TRUE(convert->IsEqual(session.get()));
    EXPECT_EQ(convert->SourceSetOptions()->ItemSourceOptions()->SelectedColumnIndexes, (QList<int>{0, 2}));
    EXPECT_EQ(convert->MiscOptions()->ErrorsToAllow, 7);
    // DefaultExt has no dot, so mid(1) turns ".uld" into "uld" for the comparison.
    EXPECT_EQ(convert->DefaultExt(), GetParam().ext.mid(1));
    EXPECT_FALSE(convert->IsModified());

    // A new list object is built from the key alone, so the entry has to come from the stored
    // list.
    const QStringList recent =
        TRecentFileList(TRecentFileList::SessionListKey(GetParam().recentKey)).Items();
    EXPECT_EQ(recent.value(0), file);
}

// The last argument names each case after its kind, as in
// Kinds/SessionKindTest.RoundTripsThroughOneSection/TableToTable.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SessionKindTest,
    ::testing::Values(KindCase{"TableToTable", QStringLiteral("TableToTable"), QStringLiteral(".uld"),
                               QStringLiteral("TableSessions")},
                      KindCase{"QueryToTable", QStringLiteral("QueryToTable"), QStringLiteral(".ulq"),
                               QStringLiteral("QuerySessions")},
                      KindCase{"TableSetToTable", QStringLiteral("TableSetToTable"), QStringLiteral(".uls"),
                               QStringLiteral("SimilarTablesSessions")},
                      KindCase{"TableSetToTableSet", QStringLiteral("TableSetToTableSet"), QStringLiteral(".ula"),
                               QStringLiteral("AllSessions")}),
    [](const ::testing::TestParamInfo<KindCase> &info) { return std::string(info.param.name); });

// The text of the first save is kept before the second one changes ErrorsToAllow from 7 to 99. The
// backup must equal that text exactly, so it has to hold the file as it was before the second
// save.
TEST_F(SessionTest, TheBackupAfterTwoSavesHoldsTheFirstSave)
{
    const QString file = Dir + QStringLiteral("/twice.uld");
    auto session = FilledSession(QStringLiteral("TableToTable"));
    session->SaveToFile(file);
    const QString first = ReadText(file);
    session->MiscOptions()->ErrorsToAllow = 99;
    session->SaveToFile(file);
    EXPECT_EQ(ReadText(file + QStringLiteral(".bak")), first);
    EXPECT_TRUE(ReadText(file).contains(QStringLiteral("ErrorsToAllow=99")));
}

TEST_F(SessionTest, OtherSectionsCommentsAndUnknownKeysSurviveASave)
{
    const QString file = Dir + QStringLiteral("/batch.uld");
    {
        // The braces end the life of the QFile, which closes it and flushes the text before the
        // session saves to the same path.
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write("; written by the batch dialog\r\n[SourceDB]\r\naccess_database=/data/src.mdb\r\n"
                  "[Load]\r\nOldKey=kept\r\nErrorsToAllow=3\r\n[TargetDB]\r\naccess_database=/data/dst.mdb\r\n");
    }
    auto session = FilledSession(QStringLiteral("TableToTable"));
    session->SaveToFile(file);
    const QString text = ReadText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("; written by the batch dialog")));
    EXPECT_TRUE(text.contains(QStringLiteral("[SourceDB]\r\naccess_database=/data/src.mdb")));
    EXPECT_TRUE(text.contains(QStringLiteral("[TargetDB]\r\naccess_database=/data/dst.mdb")));
    // No model knows OldKey, so it must stay in [Load] even though the session writes its own keys
    // to that section.
    EXPECT_TRUE(text.contains(QStringLiteral("OldKey=kept")));
    EXPECT_TRUE(text.contains(QStringLiteral("ErrorsToAllow=7")));
    // Together with the check above, this shows that the old 3 was replaced by 7 and not left
    // beside it.
    EXPECT_FALSE(text.contains(QStringLiteral("ErrorsToAllow=3")));
}

// A file's name and raw text, with the convert type expected from loading it. The name and the
// text are separate because either can decide the type.
struct SniffCase
{
    const char *name;
    QString fileName;
    QByteArray text;
    QString convertType;
};

class SniffTest : public SessionTest, public ::testing::WithParamInterface<SniffCase>
{
};

TEST_P(SniffTest, FindsTheConvertType)
{
    const QString file = Dir + QLatin1Char('/') + GetParam().fileName;
    {
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(GetParam().text);
    }
    std::unique_ptr<TTaskSession> loaded = Factory.LoadSession(file);
    auto *session = static_cast<TConvertSession *>(loaded.get());
    EXPECT_EQ(session->ConvertTypeOptions()->ConvertType, GetParam().convertType);
}

// The first file has no section, so only .ulq can tell its type. The second has an extension of no
// session kind, so the type must come from the header, whatever its case. In the third, [Load]
// wins over both the [Convert] section before it and .ula, which alone would mean
// TableSetToTableSet.
INSTANTIATE_TEST_SUITE_P(
    Files, SniffTest,
    ::testing::Values(
        SniffCase{"SectionlessQueryFileByItsExtension", QStringLiteral("q.ulq"), "SourceTable=Fruit\r\n",
                  QStringLiteral("QueryToTable")},
        SniffCase{"LoadHeaderInCapitals", QStringLiteral("caps.txt"),
                  "[LOAD]\r\nConvertType=TableSetToTable\r\nSourceType=TableSet\r\nDestType=Table\r\n",
                  QStringLiteral("TableSetToTable")},
        SniffCase{"LoadWinsOverAnEarlierConvertSection", QStringLiteral("both.ula"),
                  "[Convert]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                  "[Load]\r\nConvertType=QueryToTable\r\nSourceType=Query\r\nDestType=Table\r\n",
                  QStringLiteral("QueryToTable")}),
    [](const ::testing::TestParamInfo<SniffCase> &info) { return std::string(info.param.name); });

// Loads a file without any section header and saves it to the same path. The type found from the
// extension must then be written out, and the file must head the list of query sessions.
TEST_F(SessionTest, ASectionlessQueryFileIsSavedUnderLoadAndListedAsQuerySession)
{
    const QString file = Dir + QStringLiteral("/plain.ulq");
    {
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write("SourceTable=Fruit\r\n");
    }
    std::unique_ptr<TTaskSession> loaded = Factory.LoadSession(file);
    loaded->SaveToFile(file);
    // The match spans the line end, so ConvertType has to be the first key right under the header.
    EXPECT_TRUE(ReadText(file).contains(QStringLiteral("[Load]\r\nConvertType=QueryToTable")));
    EXPECT_EQ(TRecentFileList(TRecentFileList::SessionListKey(QStringLiteral("QuerySessions"))).Items().value(0),
              file);
}

// The session in memory stays as it is and only the file changes, so IsModified has to look at the
// file again and not rely on a flag set by edits.
TEST_F(SessionTest, ChangingOneKeyOfTheFileMakesTheSessionModified)
{
    const QString file = Dir + QStringLiteral("/mod.uld");
    auto session = FilledSession(QStringLiteral("TableToTable"));
    session->SaveToFile(file);
    EXPECT_FALSE(session->IsModified());
    QString text = ReadText(file);
    // The key is matched with its equals sign, so LoadRowsType is not touched.
    text.replace(QStringLiteral("LoadRows=5"), QStringLiteral("LoadRows=6"));
    QFile out(file);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(text.toUtf8());
    // Closing flushes the new text; IsModified would otherwise read a file not yet fully written.
    out.close();
    EXPECT_TRUE(session->IsModified());
}

// The window loads a session without the command line's checks: a key given
// twice is refused there too, before the session takes the file, while a
// plain INI read keeps taking the first.
TEST_F(SessionTest, AKeyGivenTwiceIsRefusedWhereverTheSessionLoads)
{
    const QString file = Dir + QStringLiteral("/twice.uld");
    FilledSession(QStringLiteral("TableToTable"))->SaveToFile(file);
    QString text = ReadText(file);
    // The line end is part of the match, so the second key becomes a line of its own directly
    // below the first.
    text.replace(QStringLiteral("ErrorsToAllow=7\r\n"), QStringLiteral("ErrorsToAllow=7\r\nErrorsToAllow=8\r\n"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text.toUtf8());
    out.close();

    // A new session has no file name yet, so the empty FileName checked below shows that the
    // refused load did not set it.
    auto session = NewSession(QStringLiteral("TableToTable"));
    // MessageOf runs the load and hands back the exception's text, so the window's path and the
    // factory's can be compared word for word. The check of the text stops at "(lines " and leaves
    // the line numbers open.
    const QString refused = testsupport::MessageOf([&] { session->LoadFromFile(file); });
    EXPECT_TRUE(refused.startsWith(QStringLiteral("The session file \"") + file
                                   + QStringLiteral("\" gives the key ErrorsToAllow twice in its [Load] section (lines ")))
        << refused.toStdString();
    EXPECT_TRUE(session->FileName().isEmpty()) << "the session did not take the file";
    EXPECT_EQ(testsupport::MessageOf([&] { Factory.LoadSession(file); }), refused);
    // The plain reader does not refuse the file: of 7 and 8 it returns the first.
    EXPECT_EQ(TIniFile(file).ReadInteger(QStringLiteral("Load"), QStringLiteral("ErrorsToAllow"), 0), 7);
}

TEST_F(SessionTest, EmptinessAndDisplayName)
{
    auto session = NewSession(QStringLiteral("TableToTable"));
    // The target is cleared so that the description below ends in nothing but the fixed prefix of
    // FakeDestOptions::GetDestText.
    static_cast<FakeDestOptions *>(session->DestSetOptions()->ItemDestOptions())->Target.clear();
    // A session that was never saved counts as modified, even with nothing chosen.
    EXPECT_TRUE(session->IsModified());
    EXPECT_EQ(session->GetDescription(),
              QStringLiteral("From : DB: fake, Table: \r\nTo : DB: target, Table: "));
    // Without a file name the description serves as display name; the last check of this test
    // shows the file name taking over after a save.
    EXPECT_EQ(session->GetDisplayName(), session->GetDescription());
    // The destination text is never empty here, and one item is there.
    EXPECT_FALSE(session->IsEmpty());
    auto many = NewSession(QStringLiteral("TableSetToTableSet"));
    EXPECT_TRUE(many->IsEmpty());  // no tables chosen
    const QString file = Dir + QStringLiteral("/named.ula");
    many->SaveToFile(file);
    // Still no tables are chosen, so it is the file name gained by saving that ends the emptiness.
    EXPECT_FALSE(many->IsEmpty());
    EXPECT_EQ(many->GetDisplayName(), file);
}

// The one-table session has a single item and is no batch; the table set lists Fruit twice and is
// one. ConfigOne takes an index from 0, so 1 configures the second item.
TEST_F(SessionTest, TheBatchFlagFollowsTheItemCount)
{
    auto one = FilledSession(QStringLiteral("TableToTable"));
    one->ConfigOne(0);
    EXPECT_FALSE(one->ConvertItem()->Batch);
    auto two = FilledSession(QStringLiteral("TableSetToTable"));
    two->ConfigOne(1);
    EXPECT_TRUE(two->ConvertItem()->Batch);
    // Compares addresses: the convert item has to point at the session's own models, not at
    // copies.
    EXPECT_EQ(two->ConvertItem()->SourceOptions, two->SourceSetOptions()->ItemSourceOptions());
    EXPECT_EQ(two->ConvertItem()->MiscOptions, two->MiscOptions());
    EXPECT_EQ(two->ConfiguredItem(), 1);
}

// The current convert type is a bare pointer to a model owned by the session. Destroying the
// session must clear it, or later callers would follow a pointer to freed memory.
TEST_F(SessionTest, TheCurrentConvertTypeGoesWithItsSession)
{
    auto session = NewSession(QStringLiteral("TableToTable"));
    SetCurrentConvertTypeOptions(session->ConvertTypeOptions());
    EXPECT_EQ(CurrentConvertTypeOptions(), session->ConvertTypeOptions());
    session.reset();
    EXPECT_EQ(CurrentConvertTypeOptions(), nullptr);
}

// The test creates none of these paths: the name alone decides, and case counts. An extension that
// is not registered gives an empty convert type.
TEST_F(SessionTest, AnExtensionInCapitalsIsNoSessionFile)
{
    EXPECT_TRUE(Factory.IsSessionFile(QStringLiteral("/x/a.uld")));
    EXPECT_FALSE(Factory.IsSessionFile(QStringLiteral("/x/a.ULD")));
    EXPECT_FALSE(Factory.IsSessionFile(QStringLiteral("/x/a")));
    EXPECT_EQ(Factory.GetConvertTypeOfExt(QStringLiteral(".ULD")), QString());
}

TEST_F(SessionTest, RecentListsKeepEachFileOnceMostRecentFirst)
{
    TRecentFileList list(TRecentFileList::SessionListKey(QStringLiteral("TableSessions")));
    // Recent lists are stored outside the object, so entries from other tests could still be
    // there.
    list.Clear();
    list.Capacity = 3;
    // The list grows to b, a; adding a again gives a, b; then c, a, b; and d pushes out b. If the
    // repeated a kept its old place, a would be pushed out instead of b.
    for (const char *name : {"a.uld", "b.uld", "a.uld", "c.uld", "d.uld"})
        list.Add(QString::fromLatin1(name));
    EXPECT_EQ(list.Items(), (QStringList{QStringLiteral("d.uld"), QStringLiteral("c.uld"), QStringLiteral("a.uld")}));
}

// Lists written before the list was stored whole (one value per write, other
// values left beside them) read the same, and the next change leaves only the
// numbered entries of the list.
TEST_F(SessionTest, RecentListsWrittenValueByValueReadTheSameAndAreReplacedWhole)
{
    const QString key = TRecentFileList::SessionListKey(QStringLiteral("QuerySessions"));
    TRecentFileList list(key);
    list.Clear();
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey(key, true));
        // The count of values already there serves as the next name, so the emptied key gets 0 to
        // 4, with the empty entry at 3.
        for (const char *value : {"a.uld", "b.uld", "a.uld", "", "c.uld"})
            reg.WriteString(QString::number(reg.GetValueNames().size()), QString::fromLatin1(value));
        // Written last, because any value already in the key would shift the numbering above.
        reg.WriteString(QStringLiteral("Other"), QStringLiteral("x.uld"));
    }
    // A duplicate is shown once; an empty entry is skipped, the entries after
    // it kept, as they always were.
    EXPECT_EQ(list.Items(), (QStringList{QStringLiteral("a.uld"), QStringLiteral("b.uld"), QStringLiteral("c.uld")}));

    // Adding a name already in the list moves it to the front: a, b, c becomes b, a, c.
    list.Add(QStringLiteral("b.uld"));
    EXPECT_EQ(list.Items(), (QStringList{QStringLiteral("b.uld"), QStringLiteral("a.uld"), QStringLiteral("c.uld")}));
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKeyReadOnly(key));
    // Names 3 and 4 and "Other" must be gone. Writing only the three entries over the old ones
    // would leave them behind.
    EXPECT_EQ(reg.GetValueNames(), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));

    list.Remove(QStringLiteral("a.uld"));
    EXPECT_EQ(list.Items(), (QStringList{QStringLiteral("b.uld"), QStringLiteral("c.uld")}));
    list.Clear();
    EXPECT_EQ(list.Items(), QStringList());
}

} // namespace
