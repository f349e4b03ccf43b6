// A value of a read row handed to an insert as the engine holds it stores
// what the value the query gives for it (FieldValue) stores, and is refused
// with the same words: the quick road binds it as it is only where the
// column keeps it unchanged, and leaves every other value to the road of
// its read value. Read through another connection (bound in place) and
// through the writing connection itself (bound as a copy).
#include "DacTestSupport.h"
#include "platform/dac/EngineValue.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace dactest;

namespace {

struct TEngineValueCase
{
    const char *Name;
    const char *Source;  // an SQLite literal, stored as it is in a column without type
    const char *Column;  // the target column
};

const TEngineValueCase kCases[] = {
    {"TextWithinTheLength", "'short'", "vc"},
    {"TextBeyondTheLength", "'longer'", "vc"},
    {"TwoByteCharactersWithinTheLength", "'\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9'", "vc"},
    {"EmojiBeyondTheLengthInUnits", "'\xf0\x9f\x8e\x89\xf0\x9f\x8e\x89\xf0\x9f\x8e\x89'", "vc"},
    {"EmptyText", "''", "vc"},
    {"LongTextIntoMemo", "printf('%.20000c', 'm')", "memo"},
    {"TextThatDecodingChanges", "cast(x'61ff62' as text)", "memo"},
    {"TextWithAByteOrderMark", "cast(x'efbbbf41' as text)", "vc"},
    {"StoredDateTime", "'2020-01-15 10:11:12'", "dt"},
    {"ImpossibleDay", "'2021-02-30 10:00:00'", "dt"},
    {"DateTimeInAnotherForm", "'15.01.2020'", "dt"},
    {"DigitsIntoAnInteger", "'12'", "lng"},
    {"WordsIntoAnInteger", "'twelve'", "lng"},
    {"IntegerIntoAnInteger", "2147483647", "lng"},
    {"IntegerBeyondAnInteger", "2147483648", "lng"},
    {"IntegerBeyondAByte", "300", "by"},
    {"IntegerIntoYesNo", "5", "yn"},
    {"NullIntoYesNo", "NULL", "yn"},
    {"NullIntoText", "NULL", "vc"},
    {"IntegerIntoText", "42", "vc"},
    {"DoubleIntoDouble", "1.5", "dbl"},
    {"DoubleIntoAnInteger", "1.5", "lng"},
    {"DoubleIntoCurrency", "12345.67891", "cur"},
    {"DoubleIntoText", "0.1", "memo"},
    {"BytesIntoBinary", "x'00ff'", "bin"},
    {"BytesIntoText", "x'4142'", "vc"},
};

// The read row's column for the insert's parameter, with a rule that keeps
// every kind: the engine's own rule alone decides what is bound ahead.
dac::TAheadValue keepingAll(int rowColumn, int param)
{
    dac::TAheadValue a;
    a.RowColumn = rowColumn;
    a.Param = param;
    a.Rule.Kinds = ~0u;
    return a;
}

struct TEngineValueParam
{
    TEngineValueCase Case;
    bool SameConnection = false;
};

class DacEngineValue : public ::testing::TestWithParam<TEngineValueParam>
{
protected:
    void SetUp() override
    {
        target = newDatabase(&file);
        exec(*target, QStringLiteral("create table [t] ([id] long, [vc] text(5), [memo] memo, [dt] datetime, "
                                     "[lng] long, [by] byte, [yn] yesno, [dbl] double, [cur] currency, "
                                     "[bin] longbinary)"));
        // Past the layer, as another tool writes it: the value keeps its
        // own storage class.
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
        const QByteArray sql = QByteArray("create table src (v); insert into src values (") + GetParam().Case.Source
                               + ");";
        char *error = nullptr;
        EXPECT_EQ(sqlite3_exec(raw, sql.constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(raw);
        target->Close();
        target = connect(file);
        if (!GetParam().SameConnection)
            other = connect(file);
    }

    // How the insert takes the read value: as the value the query gives,
    // as the engine's handle in a parameter, or bound ahead from the read
    // row where the engine keeps it as it is (the copy's thin road, with a
    // rule that keeps every kind, so that the engine's own rule alone
    // decides), the parameter otherwise set to the value the query gives,
    // as the copy's writer does. Bound ahead, the row's id comes from the
    // read row too, so that a value the engine keeps leaves nothing to bind
    // and the row is written as a copy writes it (ExecuteWrite).
    enum class TRoad { AsRead, AsEngineValue, BoundAhead };

    // What the insert of the read value leaves: the stored cell, or the
    // refusal's message.
    QString Insert(int id, TRoad road)
    {
        TUniQuery read(GetParam().SameConnection ? target.get() : other.get());
        read.SetUniDirectional(true);
        read.SetSQL(QStringLiteral("select v, %1 from src").arg(id));
        read.Open();
        TUniQuery insert(target.get());
        const QString column = QLatin1String(GetParam().Case.Column);
        insert.SetSQL(QStringLiteral("insert into [t] ([id], [%1]) values (:id, :v)").arg(column));
        if (road == TRoad::BoundAhead)
            insert.Prepare();
        TParam *idParam = insert.ParamByName(QStringLiteral("id"));
        TParam *v = insert.ParamByName(QStringLiteral("v"));
        char bound[2] = {0, 0};
        if (road == TRoad::BoundAhead) {
            const dac::TAheadValue ahead[2] = {keepingAll(0, insert.ParamIndex(v)),
                                               keepingAll(1, insert.ParamIndex(idParam))};
            insert.BindAheadFromRow(read, ahead, 2, bound);
            EXPECT_TRUE(bound[1]) << "the id, an integer, is kept";
        }
        if (!bound[1])
            idParam->SetAsInteger(id);
        if (road == TRoad::AsEngineValue) {
            TEngineValue value;
            EXPECT_TRUE(read.FieldEngineValue(0, value));
            v->SetValue(QVariant::fromValue(value));
        } else if (!bound[0]) {
            v->SetValue(read.FieldValue(0));
        }
        const QString error = testsupport::MessageOf([&] {
            if (road == TRoad::BoundAhead)
                insert.ExecuteWrite();
            else
                insert.Execute();
        });
        if (error == testsupport::kNoException)
            EXPECT_EQ(insert.RowsAffected(), 1);
        read.Close();
        if (error != testsupport::kNoException)
            return QStringLiteral("refused: ") + error;
        return scalar(*target, QStringLiteral("select typeof([%1]) || ':' || quote([%1]) from [t] where [id] = %2")
                                   .arg(column)
                                   .arg(id));
    }

    QString file;
    std::unique_ptr<TUniConnection> target;
    std::unique_ptr<TUniConnection> other;
};

TEST_P(DacEngineValue, StoresAndRefusesAsTheReadValue)
{
    const QString asRead = Insert(1, TRoad::AsRead);
    EXPECT_EQ(Insert(2, TRoad::AsEngineValue), asRead);
    EXPECT_EQ(Insert(3, TRoad::BoundAhead), asRead) << "bound ahead from the read row";
    EXPECT_FALSE(asRead.isEmpty());
}

std::vector<TEngineValueParam> AllCases()
{
    std::vector<TEngineValueParam> all;
    for (const bool same : {false, true})
        for (const TEngineValueCase &c : kCases)
            all.push_back({c, same});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Cases, DacEngineValue, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<TEngineValueParam> &info) {
                             return std::string(info.param.Case.Name)
                                    + (info.param.SameConnection ? "_SameConnection" : "_OtherConnection");
                         });

// A handle read as a text (a parameter's AsString, an error's value) is the
// decoded text of the row it names.
TEST(DacEngineValueText, ReadsAsTheDecodedText)
{
    auto c = newDatabase();
    exec(*c, QStringLiteral("create table [s] ([txt] memo, [n] long)"));
    exec(*c, QStringLiteral("insert into [s] values ('Gr\u00fc\u00dfe', 7)"));
    TUniQuery read(c.get());
    read.SetUniDirectional(true);
    read.SetSQL(QStringLiteral("select [txt], [n] from [s]"));
    read.Open();
    TEngineValue text, number;
    ASSERT_TRUE(read.FieldEngineValue(0, text));
    ASSERT_TRUE(read.FieldEngineValue(1, number));
    EXPECT_EQ(text.Kind, dac::TEngineValueKind::Text);
    EXPECT_EQ(number.Kind, dac::TEngineValueKind::Integer);
    EXPECT_EQ(QVariant::fromValue(text).toString(), QStringLiteral("Gr\u00fc\u00dfe"));
    EXPECT_EQ(QVariant::fromValue(number).toString(), QStringLiteral("7"));
    read.Next();
    EXPECT_FALSE(read.FieldEngineValue(0, text)) << "no handle past the last row";
}

// A row written with every value bound ahead whose statement fails is
// refused in the words the general road gives for the same row, and leaves
// the statement ready: the next row goes in, and no lock outlasts the
// failure (another connection writes at once).
TEST(DacBoundAheadWrite, AFailedRowIsRefusedAsOnTheGeneralRoadAndTheNextOneGoesIn)
{
    QString file;
    auto target = newDatabase(&file);
    exec(*target, QStringLiteral("create table [t] ([id] long not null primary key, [txt] text(10))"));
    exec(*target, QStringLiteral("insert into [t] values (1, 'first')"));
    exec(*target, QStringLiteral("create table [s] ([id] long, [txt] text(10))"));
    exec(*target, QStringLiteral("insert into [s] values (1, 'again'), (2, 'second')"));
    const QString generalRoad = errorOf(*target, QStringLiteral("insert into [t] values (1, 'again')"));
    ASSERT_FALSE(generalRoad.isEmpty());
    auto source = connect(file);
    auto other = connect(file);
    TUniQuery read(source.get());
    read.SetUniDirectional(true);
    read.SetSQL(QStringLiteral("select [id], [txt] from [s] order by [id]"));
    read.Open();
    TUniQuery insert(target.get());
    insert.SetSQL(QStringLiteral("insert into [t] ([id], [txt]) values (:id, :txt)"));
    insert.Prepare();
    const dac::TAheadValue ahead[2] = {keepingAll(0, insert.ParamIndex(insert.ParamByName(QStringLiteral("id")))),
                                       keepingAll(1, insert.ParamIndex(insert.ParamByName(QStringLiteral("txt"))))};
    QStringList outcomes;
    for (; !read.Eof(); read.Next()) {
        char bound[2] = {0, 0};
        insert.BindAheadFromRow(read, ahead, 2, bound);
        EXPECT_TRUE(bound[0] && bound[1]);
        outcomes << testsupport::MessageOf([&] { insert.ExecuteWrite(); });
        EXPECT_EQ(errorOf(*other, QStringLiteral("update [s] set [txt] = [txt] where 0")), QString())
            << "no lock held after row " << outcomes.size();
    }
    EXPECT_EQ(outcomes, QStringList({generalRoad, testsupport::kNoException}));
    EXPECT_EQ(insert.RowsAffected(), 1);
    EXPECT_EQ(rows(*target, QStringLiteral("select [id], [txt] from [t] order by [id]")),
              QStringList({QStringLiteral("1|first"), QStringLiteral("2|second")}));
}

}  // namespace
