// The record loop's roads store the same values: a whole table of mixed
// columns, with the edge values of every kind (the stored values of the
// write paths' table of cases among them), copied with the values bound by
// the writer straight from the reader's row where both can (the thin road,
// from a row of the same connection and of another one), handed on typed
// where reader and writer can, and as texts; every target must hold the
// same values, byte for byte (typeof and quote of every cell), and refuse
// the same rows.
#include "RowsFixture.h"

#include "database/access/UAccessWriter.h"
#include "convert/UConvertItemIntf.h"
#include "convert/UConvertStatus.h"
#include "convert/UGridDataConverter.h"
#include "platform/dac/EngineValue.h"
#include "platform/dac/StoredText.h"
#include "database/UUniDBReader.h"
#include "foundation/ULog.h"

#include <QVariant>
#include <sqlite3.h>

#include <QFile>

#include <cmath>
#include <limits>

using namespace rowstest;

namespace {

const char *kColumnNames[] = {"n", "sm", "by", "big", "dbl", "r", "cur", "dec", "yn", "d", "txt", "memo", "bin", "blob"};

// The columns on the thin road where every column but the decimal one is
// typed: all but the single and the two binary ones (and the decimal).
constexpr int kDirectOfAll = 11;

const QString kDdl = QStringLiteral(
    "([id] long primary key, [n] long, [sm] smallint, [by] byte, [big] bigint, [dbl] double, [r] real, "
    "[cur] currency, [dec] decimal(28,4), [yn] yesno, [d] datetime, [txt] text(%1), [memo] memo, [bin] binary(8), "
    "[blob] longbinary)");

// The copy step of one item: the loop's own reader and writer, no bad-row file.
class TCopyItem : public TConvertItemIntf
{
public:
    TCopyItem(TDataReader *reader, TDataWriter *writer) : FReader(reader), FWriter(writer) {}
    void Prepare() override {}
    void DoAfterDataReaderOpen() override {}
    TDataReader *GetDataReader() const override { return FReader; }
    TDataWriter *GetDataWriter() const override { return FWriter; }
    TBadFileCreatorIntf *GetBadFileCreator() const override { return nullptr; }
    int GetErrorsToAllow() const override { return 1000; }
    TDestOptions *GetDestOptions() const override { return nullptr; }

private:
    TDataReader *FReader;
    TDataWriter *FWriter;
};

struct TRun
{
    int Typed = 0;
    int Direct = 0;
    int Converted = 0;
    int Failed = 0;
};

// How the values of a copy travel.
enum class TRoad { Direct, DirectFromOtherConnection, Typed, Text };

const TRoad kRoads[] = {TRoad::Direct, TRoad::DirectFromOtherConnection, TRoad::Typed, TRoad::Text};

QString TargetOf(TRoad road)
{
    switch (road) {
    case TRoad::Direct: return QStringLiteral("direct");
    case TRoad::DirectFromOtherConnection: return QStringLiteral("elsewhere");
    case TRoad::Typed: return QStringLiteral("typed");
    case TRoad::Text: return QStringLiteral("text");
    }
    return QString();
}

class TypedRoad : public ::testing::Test
{
protected:
    TypedRoad() : db(QStringLiteral("roads.mdb")) {}

    void CreateTables(int textLength)
    {
        for (const char *t : {"s", "direct", "elsewhere", "typed", "text"})
            db.Exec(QStringLiteral("create table [%1] ").arg(QLatin1String(t))
                    + kDdl.arg(QLatin1String(t) == QLatin1String("s") ? 50 : textLength));
    }

    // One source row: the id, then a value per column (an invalid QVariant
    // leaves the column null).
    void AddRow(int id, const QList<QVariant> &values)
    {
        TUniQuery q(db.Connection.get());
        QString sql = QStringLiteral("insert into [s] ([id]");
        QString params = QStringLiteral(" values (:id");
        for (const char *c : kColumnNames) {
            sql += QStringLiteral(", [%1]").arg(QLatin1String(c));
            params += QStringLiteral(", :%1").arg(QLatin1String(c));
        }
        q.SetSQL(sql + QStringLiteral(")") + params + QStringLiteral(")"));
        q.ParamByName(QStringLiteral("id"))->SetAsInteger(id);
        for (int i = 0; i < int(std::size(kColumnNames)); ++i)
            q.ParamByName(QLatin1String(kColumnNames[i]))->SetValue(values.value(i));
        q.Execute();
    }

    TRun Copy(TRoad road)
    {
        return Copy(road, [](TTableStruct &) {});
    }

    // The same with the target's structure as a session gives it (NULL
    // texts, date formats).
    template <typename Adjust>
    TRun Copy(TRoad road, Adjust adjust)
    {
        return CopyRows(road, QStringLiteral("select * from [s] order by [id]"), TargetOf(road), adjust);
    }

    // The rows of the statement into the target table, its columns in the
    // statement's order.
    template <typename Adjust>
    TRun CopyRows(TRoad road, const QString &sql, const QString &target, Adjust adjust)
    {
        // A second connection to the file: the rows it reads belong to
        // another database handle than the one that writes.
        std::unique_ptr<TUniConnection> other;
        if (road == TRoad::DirectFromOtherConnection)
            other = Connect(db.FileName);
        auto reader = std::make_unique<TUniDBReader>();
        reader->SetConnection(other ? other.get() : db.Connection.get());
        reader->SourceType = QStringLiteral("Table");
        reader->TableName = QStringLiteral("s");
        reader->Sql = sql;
        auto s = TargetStruct(db, target, LoadType, QStringLiteral("id"));
        adjust(*s);
        TAccessWriter writer;
        writer.SetConnection(db.Connection.get());
        writer.SetTableStruct(s.get());
        TCopyItem item(reader.get(), &writer);
        TGridDataConverter loop;
        loop.SetConvertItem(&item);
        loop.SetTypedRoad(road != TRoad::Text);
        loop.SetDirectRoad(road == TRoad::Direct || road == TRoad::DirectFromOtherConnection);
        TRun run;
        loop.Execute();
        run.Typed = loop.TypedColumnCount();
        run.Direct = loop.DirectColumnCount();
        run.Converted = loop.Status()->ConvertedCount;
        run.Failed = loop.Status()->FailedCount;
        return run;
    }

    // Every cell as SQLite keeps it: its storage class and its quoted value.
    QStringList Stored(const QString &table) const
    {
        QString sql = QStringLiteral("select [id]");
        for (const char *c : kColumnNames)
            sql += QStringLiteral(" || '|' || typeof([%1]) || ':' || quote([%1])").arg(QLatin1String(c));
        return db.Rows(sql + QStringLiteral(" from [") + table + QStringLiteral("] order by [id]"));
    }

    void ExpectSameEveryWay(int typedColumns, int directColumns)
    {
        ExpectSameEveryWay(typedColumns, directColumns, [](TTableStruct &) {});
    }

    // Of the typed columns, the thin road takes every one but those of a
    // single, a binary and a large binary column.
    template <typename Adjust>
    void ExpectSameEveryWay(int typedColumns, int directColumns, Adjust adjust)
    {
        const TRun text = Copy(TRoad::Text, adjust);
        EXPECT_EQ(text.Typed, 0);
        EXPECT_EQ(text.Direct, 0);
        const QStringList expected = Stored(QStringLiteral("text"));
        for (const TRoad road : kRoads) {
            if (road == TRoad::Text)
                continue;
            const std::string name = TargetOf(road).toStdString();
            const TRun run = Copy(road, adjust);
            EXPECT_EQ(run.Typed, typedColumns) << name << ": columns on the typed road";
            EXPECT_EQ(run.Direct, road == TRoad::Typed ? 0 : directColumns) << name << ": columns on the thin road";
            EXPECT_EQ(run.Converted, text.Converted) << name;
            EXPECT_EQ(run.Failed, text.Failed) << name;
            const QStringList got = Stored(TargetOf(road));
            ASSERT_EQ(got.size(), expected.size()) << name;
            for (int i = 0; i < got.size(); ++i)
                EXPECT_EQ(got.at(i), expected.at(i)) << name << ", row " << i + 1;
        }
    }

    Database db;
    QString LoadType = QStringLiteral("Append");
};

QVariant Bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// Rows with the edge values of every kind.
QList<QList<QVariant>> EdgeRows()
{
    const QVariant null;
    const QString longMemo = QString(20000, QLatin1Char('m')) + QStringLiteral(" Grüße");
    const double third = 1.0 / 3.0;
    const QList<QList<QVariant>> rows = {
        // n, sm, by, big, dbl, r, cur, dec, yn, d, txt, memo, bin, blob
        {null, null, null, null, null, null, null, null, null, null, null, null, null, null},
        {0, 0, 0, qint64(9007199254740993), 1E15, 0.1, 12345.6789, QStringLiteral("12.5"), -1,
         QStringLiteral("1899-12-30 00:00:00"), QStringLiteral("null"), QStringLiteral(""), Bytes("0aff"),
         Bytes("30783146")},
        {-1, -32768, 255, std::numeric_limits<qint64>::min() + 1, -0.0, 3.4e38, 0.0001, QStringLiteral("-1.2345"), 0,
         QStringLiteral("1899-12-31 00:00:00"), QStringLiteral("(null)"), QStringLiteral("null"), Bytes(""),
         Bytes("")},
        {2147483647, 32767, 1, std::numeric_limits<qint64>::max(), 1.7976931348623157e308, 1.5e-7, 100, 0, 1,
         QStringLiteral("1900-01-01 00:00:00"), QStringLiteral("NULL"), QStringLiteral("1.50"),
         Bytes("0001020304050607"), Bytes("00ff00ff")},
        {-2147483647 - 1, 7, 128, 0, 5e-324, third, -922337203685477.0, QStringLiteral("99999999.9999"), null,
         QStringLiteral("2020-01-15 10:11:12"), QStringLiteral("a'&b"), longMemo, Bytes("ff"), Bytes("0a")},
        {42, null, null, -5, third, 1e20, 1.5, null, -1, QStringLiteral("9999-12-31 23:59:59"),
         QStringLiteral(" padded "), QStringLiteral("(null)"), null, null},
        {null, 1, 2, 3, 123456789.123456789, -0.5, 922337203685477.0, null, 0, QStringLiteral("0100-01-01 00:00:00"),
         QStringLiteral("Grüße 東京 🎉"), QStringLiteral("line\r\nbreak"), null, Bytes("00")},
        {1, 2, 3, 4, 1e20, 1.0, 0.5, null, -1, QStringLiteral("2000-02-29 12:00:00"), QStringLiteral(""),
         QStringLiteral("   "), null, null},
        {5, 6, 7, 8, 1.5e-7, 2.5, 1e-4, null, 0, QStringLiteral("1970-01-01 00:00:01"),
         QString(50, QChar(0x00e9)), QStringLiteral("Null"), null, null},
    };
    return rows;
}

TEST_F(TypedRoad, EveryKindStoresTheSameValuesAsTheTextRoad)
{
    CreateTables(50);
    const QList<QList<QVariant>> rows = EdgeRows();
    for (int i = 0; i < rows.size(); ++i)
        AddRow(i + 1, rows.at(i));
    ASSERT_EQ(db.Count(QStringLiteral("s")), rows.size());
    // Every column but the decimal one: its digits have a text of their own.
    ExpectSameEveryWay(int(std::size(kColumnNames)), kDirectOfAll);
    // The key too.
    const QStringList stored = Stored(QStringLiteral("typed"));
    EXPECT_EQ(stored.size(), rows.size());
    EXPECT_TRUE(stored.value(1).contains(QStringLiteral("|null:NULL|")))
        << "the null word of a text column is null on both roads: " << stored.value(1).toStdString();
}

// A session as the wizard writes it gives every column its NULL text and the
// date column a date format: only a text can equal the NULL text, and a
// format that leaves the stored form as it is changes nothing, so every
// column still takes the typed road, and stores what the text road stores.
struct TSessionColumnsCase
{
    const char *Name;
    const char *NullIf;
    const char *DateFormat;
    int TypedColumns;
    int DirectColumns;
};

class TypedRoadSession : public TypedRoad, public ::testing::WithParamInterface<TSessionColumnsCase>
{
};

TEST_P(TypedRoadSession, ColumnsWithANullTextAndADateFormatStoreWhatTheTextRoadStores)
{
    const TSessionColumnsCase &c = GetParam();
    CreateTables(50);
    const QVariant null;
    const QList<QList<QVariant>> rows = {
        // n, sm, by, big, dbl, r, cur, dec, yn, d, txt, memo, bin, blob
        {null, null, null, null, null, null, null, null, null, null, null, null, null, null},
        {0, 0, 0, qint64(9007199254740993), 1E15, 0.1, 12345.6789, QStringLiteral("12.5"), -1,
         QStringLiteral("1899-12-30 00:00:00"), QStringLiteral("NULL"), QStringLiteral("null"), Bytes("0aff"),
         Bytes("")},
        {1, 7, 200, -5, 0.5, 2.5, 1.5, null, 0, QStringLiteral("1900-01-01 00:00:00"), QStringLiteral("Null"),
         QStringLiteral("NULLS"), Bytes(""), Bytes("4e554c4c")},
        {16, 1, 1, 1, 1e20, -0.5, 0.0001, null, 1, QStringLiteral("2020-01-15 10:11:12"), QStringLiteral(" NULL "),
         QStringLiteral(""), Bytes("4e554c4c"), null},
    };
    for (int i = 0; i < rows.size(); ++i)
        AddRow(i + 1, rows.at(i));
    const auto session = [&](TTableStruct &s) {
        for (const char *column : kColumnNames) {
            s.NullIfTexts.SetValues(QLatin1String(column), QString::fromUtf8(c.NullIf));
            if (*c.DateFormat)
                s.DateFormats.SetValues(QLatin1String(column), QString::fromUtf8(c.DateFormat));
        }
    };
    ExpectSameEveryWay(c.TypedColumns, c.DirectColumns, session);
}

// Of the 15 columns (the key without a NULL text) the decimal one always
// takes the text road, and so does every column whose values a NULL text
// could spell (digits, hexadecimal, True), and the date column whose format
// converts more than a trailing "Z" (a special form is rewritten).
INSTANTIATE_TEST_SUITE_P(
    Session, TypedRoadSession,
    ::testing::Values(TSessionColumnsCase{"NullWordAndStoredForm", "NULL", "yyyy-mm-dd hh:nn:ss", 14, 11},
                      TSessionColumnsCase{"NullWordAndDisplayForm", "NULL", "yyyy-mm-dd hh:mi:ss", 14, 11},
                      TSessionColumnsCase{"NullWordAndDateOnly", "NULL", "yyyy-mm-dd", 14, 11},
                      TSessionColumnsCase{"NullWordAndSpecialForm", "NULL", "yyyymmdd", 13, 10},
                      TSessionColumnsCase{"NullWordOnly", "NULL", "", 14, 11},
                      TSessionColumnsCase{"NullTextOfDigits", "1", "", 3, 3},
                      TSessionColumnsCase{"NullTextOfHex", "ff", "", 12, 11},
                      TSessionColumnsCase{"NullTextTrue", "true", "", 13, 10}),
    [](const auto &info) { return std::string(info.param.Name); });

// A NULL text with a non-ASCII letter: it ignores the case of ASCII
// letters only, so the texts a wider case folding would match (of another
// length or not) stay texts, and texts longer or shorter than it and the
// null words are judged alike on every road.
TEST_F(TypedRoad, ANullTextIgnoresTheCaseOfAsciiLettersOnlyOnEveryRoad)
{
    CreateTables(50);
    const QVariant null;
    const char *texts[] = {
        "Stra\xc3\x9f" "e Null",       // the NULL text itself
        "STRA\xc3\x9f" "E NULL",       // its ASCII letters in another case
        "STRASSE NULL",                  // a wider folding, of the same byte length
        "Stra\xe1\xba\x9e" "e Null",  // a capital sharp s: one byte longer
        "Stra\xc3\x9f" "e Null ",      // one byte longer
        "Stra\xc3\x9f" "e Nul",        // one byte shorter
        "\xe2\x84\xaa" "elvin",       // a Kelvin sign
        "null",
        "(null)",
        "Null",
        "(null) ",
        "",
    };
    int id = 0;
    for (const char *text : texts) {
        ++id;
        const QString t = QString::fromUtf8(text);
        AddRow(id, {id, null, null, null, null, null, null, null, null, QStringLiteral("2020-01-15 10:11:12"), t, t,
                    null, null});
    }
    const auto session = [](TTableStruct &s) {
        for (const char *column : kColumnNames)
            s.NullIfTexts.SetValues(QLatin1String(column), QString::fromUtf8("Stra\xc3\x9f" "e Null"));
    };
    ExpectSameEveryWay(14, 11, session);
    for (const TRoad road : kRoads)
        EXPECT_EQ(db.Rows(QStringLiteral("select [id] from [") + TargetOf(road)
                          + QStringLiteral("] where [txt] is null and [memo] is null order by [id]")),
                  QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("9")}))
            << TargetOf(road).toStdString();
}

// A row the target refuses (its key is there already) logs the date values
// it was given, on every road the same: on the thin road they are read from
// the source's row, which is still current.
TEST_F(TypedRoad, AFailedRowLogsItsDatesOnEveryRoad)
{
    CreateTables(50);
    const QVariant null;
    AddRow(1, {1, null, null, null, null, null, null, null, null, QStringLiteral("2020-01-15 10:11:12"),
               QStringLiteral("a"), null, null, null});
    AddRow(2, {2, null, null, null, null, null, null, null, null, QStringLiteral("2021-02-16 11:12:13"),
               QStringLiteral("b"), null, null, null});
    AddRow(3, {3, null, null, null, null, null, null, null, null, null, QStringLiteral("c"), null, null, null});
    for (const TRoad road : kRoads) {
        const QString target = TargetOf(road);
        db.Exec(QStringLiteral("insert into [") + target + QStringLiteral("] ([id]) values (2)"));
        db.Exec(QStringLiteral("insert into [") + target + QStringLiteral("] ([id]) values (3)"));
        TMemoryLogAppender log;
        log.SetDebugLevel();
        TLog::Global()->AddAppender(&log);
        const TRun run = Copy(road);
        TLog::Global()->RemoveAppender(&log);
        EXPECT_EQ(run.Failed, 2) << target.toStdString();
        QStringList dates;
        for (const QString &line : log.GetLines()) {
            const qsizetype at = line.indexOf(QLatin1String("All Date: "));
            if (at >= 0)
                dates << line.mid(at);
        }
        // A null date is logged as an empty text.
        EXPECT_EQ(dates, QStringList({QStringLiteral("All Date: d=>\"2021-02-16 11:12:13\"    "),
                                      QStringLiteral("All Date: d=>\"\"    ")}))
            << target.toStdString();
    }
}

// Upsert binds the same values on both roads, into the rows the table holds
// (every other key) and into new ones.
TEST_F(TypedRoad, UpsertStoresTheSameValuesAsTheTextRoad)
{
    CreateTables(50);
    LoadType = QStringLiteral("Upsert");
    const QList<QList<QVariant>> rows = EdgeRows();
    for (int i = 0; i < rows.size(); ++i) {
        AddRow(i + 1, rows.at(i));
        if (i % 2 == 1)
            for (const char *t : {"direct", "elsewhere", "typed", "text"})
                db.Exec(QStringLiteral("insert into [%1] ([id], [txt]) values (%2, 'old')").arg(QLatin1String(t)).arg(i + 1));
    }
    // The insert takes the update's values: no column takes the thin road.
    ExpectSameEveryWay(int(std::size(kColumnNames)), 0);
    EXPECT_EQ(db.Count(QStringLiteral("typed")), rows.size());
    EXPECT_EQ(db.Rows(QStringLiteral("select count(*) from [typed] where [txt] = 'old'")), QStringList{QStringLiteral("0")});
}

TEST_F(TypedRoad, RowsTheTargetRefusesAreTheSameOnBothRoads)
{
    // A target text narrower than the source's: the long texts are refused
    // on either road, the others copied.
    CreateTables(5);
    const QVariant null;
    int id = 0;
    // Five characters in more than five bytes fit; an emoji is two units.
    for (const char *text : {"short", "longer than five", "", "null", "12345", "123456", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
                             "\xf0\x9f\x8e\x89\xf0\x9f\x8e\x89" "a", "\xf0\x9f\x8e\x89\xf0\x9f\x8e\x89\xf0\x9f\x8e\x89"}) {
        ++id;
        AddRow(id, {id, null, null, null, null, null, null, null, null, null, QString::fromUtf8(text), null, null,
                    null});
    }
    ExpectSameEveryWay(int(std::size(kColumnNames)), kDirectOfAll);
    EXPECT_EQ(db.Count(QStringLiteral("typed")), 6);
}

// Runs SQL on the file past the layer, as another SQLite tool would.
void ExecRaw(const QString &file, const char *sql)
{
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
    char *error = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(raw);
}

// Texts go on as the file's bytes; a text that begins with a byte-order
// mark takes the road of its decoded text, which keeps the mark, and bytes
// that are no UTF-8 (an overlong form, an encoded surrogate, a code past
// U+10FFFF, a cut sequence) are the row's error on both roads.
TEST_F(TypedRoad, TextsThatAreNoPlainUtf8StoreWhatTheirDecodedTextStores)
{
    CreateTables(50);
    const QVariant null;
    for (int id = 1; id <= 6; ++id)
        AddRow(id, {id, null, null, null, null, null, null, null, null, null, QStringLiteral("x"),
                    QStringLiteral("y"), null, null});
    ExecRaw(db.FileName, "update s set txt = cast(x'61ff62' as text), memo = cast(x'c0af' as text) where id = 1;"
                         "update s set txt = cast(x'efbbbf41' as text), memo = cast(x'eda080' as text) where id = 2;"
                         "update s set txt = cast(x'f4908080' as text), memo = cast(x'e282' as text) where id = 3;"
                         "update s set txt = cast(x'6100' as text), memo = cast(x'c3a9e282acf09f8e89' as text) where id = 4;"
                         "update s set txt = cast(x'4e554c4c' as text), memo = cast(x'286e756c6c29' as text) where id = 5;"
                         "update s set txt = cast(x'efbbbf41' as text), memo = cast(x'efbbbfefbbbf' as text) where id = 6;");
    ExpectSameEveryWay(int(std::size(kColumnNames)), kDirectOfAll);
    EXPECT_EQ(db.Rows(QStringLiteral("select [id] from [typed] order by [id]")),
              QStringList({QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
    for (const TRoad road : kRoads)
        EXPECT_EQ(db.Rows(QStringLiteral("select hex([txt]), hex([memo]) from [") + TargetOf(road)
                          + QStringLiteral("] where [id] = 6")),
                  QStringList{QStringLiteral("EFBBBF41|EFBBBFEFBBBF")})
            << TargetOf(road).toStdString() << ": every byte-order mark is kept";
}

// A select of thin-road columns only: a row whose every value is bound from
// the reader's row skips the loop over the columns, and a row with a text
// the thin road leaves (a byte-order mark, in the first eight columns or
// after them) still gets that value on the typed road.
TEST_F(TypedRoad, ARowOfThinRoadColumnsGetsTheValuesTheThinRoadLeaves)
{
    CreateTables(50);
    const QVariant null;
    for (int id = 1; id <= 4; ++id)
        AddRow(id, {id, 2, 3, qint64(4), 5.5, null, 6.25, null, -1, QStringLiteral("2020-01-15 10:11:12"),
                    QStringLiteral("x"), QStringLiteral("y"), null, null});
    ExecRaw(db.FileName, "update s set txt = cast(x'efbbbf41' as text) where id in (2, 4);"
                         "update s set memo = cast(x'efbbbf42' as text) where id in (3, 4);");
    const QStringList columns = {"id", "txt", "n", "sm", "by", "big", "dbl", "cur", "yn", "d", "memo"};
    const QString sql = QStringLiteral("select [") + columns.join(QStringLiteral("], ["))
                        + QStringLiteral("] from [s] order by [id]");
    // The target's columns in the statement's order.
    const auto asIs = [&](TTableStruct &s) { s.SetFieldNames(columns); };
    const TRun text = CopyRows(TRoad::Text, sql, TargetOf(TRoad::Text), asIs);
    EXPECT_EQ(text.Converted, 4);
    const QStringList expected = Stored(TargetOf(TRoad::Text));
    ASSERT_EQ(expected.size(), 4);
    for (const TRoad road : {TRoad::Direct, TRoad::DirectFromOtherConnection, TRoad::Typed}) {
        const std::string name = TargetOf(road).toStdString();
        const TRun run = CopyRows(road, sql, TargetOf(road), asIs);
        EXPECT_EQ(run.Direct, road == TRoad::Typed ? 0 : int(columns.size())) << name;
        EXPECT_EQ(run.Converted, 4) << name;
        EXPECT_EQ(Stored(TargetOf(road)), expected) << name;
    }
    for (const TRoad road : kRoads)
        EXPECT_EQ(db.Rows(QStringLiteral("select hex([txt]), hex([memo]) from [") + TargetOf(road)
                          + QStringLiteral("] order by [id]")),
                  QStringList({QStringLiteral("78|79"), QStringLiteral("EFBBBF41|79"), QStringLiteral("78|EFBBBF42"),
                               QStringLiteral("EFBBBF41|EFBBBF42")}))
            << TargetOf(road).toStdString();
}

// A date-time column's check vouches for none of its texts: another tool
// can write past it with the checks off. Its impossible dates (a day, a
// month or an hour that is none, letters in the stored form's shape, a year
// before 100) are refused on every road alike, and the other rows arrive.
TEST_F(TypedRoad, ADateColumnsCheckVouchesForNoneOfItsTexts)
{
    CreateTables(50);
    const QVariant null;
    for (int id = 1; id <= 6; ++id)
        AddRow(id, {id, null, null, null, null, null, null, null, null, QStringLiteral("2020-01-15 10:11:12"), null,
                    null, null, null});
    ExecRaw(db.FileName, "pragma ignore_check_constraints = on;"
                         "update s set d = '2023-02-29 00:00:00' where id = 1;"
                         "update s set d = '2024-13-01 00:00:00' where id = 2;"
                         "update s set d = '2024-01-01 24:00:00' where id = 3;"
                         "update s set d = 'XXXX-XXXXX XXXXXXXX' where id = 4;"
                         "update s set d = '0099-01-01 00:00:00' where id = 5;");
    ExpectSameEveryWay(int(std::size(kColumnNames)), kDirectOfAll);
    for (const TRoad road : kRoads)
        EXPECT_EQ(db.Rows(QStringLiteral("select [id], [d] from [") + TargetOf(road) + QStringLiteral("]")),
                  QStringList{QStringLiteral("6|2020-01-15 10:11:12")})
            << TargetOf(road).toStdString();
}

// A stored text bound as the file's bytes is checked as its decoded text is.
TEST_F(TypedRoad, AStoredTextIsRefusedAsItsDecodedTextIs)
{
    CreateTables(50);
    const auto refusal = [&](const QVariant &value) {
        TUniQuery q(db.Connection.get());
        q.SetSQL(QStringLiteral("insert into [s] ([id], [d]) values (:id, :d)"));
        q.ParamByName(QStringLiteral("id"))->SetAsInteger(9);
        q.ParamByName(QStringLiteral("d"))->SetValue(value);
        try {
            q.Execute();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        db.Exec(QStringLiteral("delete from [s] where [id] = 9"));
        return QString();
    };
    for (const char *text : {"2021-02-30 10:00:00", "2021-02-28 24:00:00", "0099-01-01 00:00:00", "2021-02-28 10:00:00"}) {
        const QString decoded = QString::fromLatin1(text);
        EXPECT_EQ(refusal(QVariant::fromValue(TStoredText{QByteArray(text)})), refusal(decoded)) << text;
    }
    EXPECT_FALSE(refusal(QStringLiteral("2021-02-30 10:00:00")).isEmpty());
}

// Each word of a Yes/No column reaches it alike on every road of a copy
// (the thin, typed and text settings of the record loop) and through the
// engine's bind of a parameter (the SQL window's); a number column reads a
// word through the number parser, which takes its own list (ValueWords.h).
// The no-value texts are the copy's: the bind takes a text as a value or
// refuses it, as Access does.
struct TWordCase
{
    const char *Name;
    const char *Text;
    const char *YesNo;   // what the Yes/No column holds after a copy, or "refused"
    const char *Bound;   // the same after the engine's bind
    const char *Number;  // what a Long column holds after a copy, or "refused"
};

class TypedRoadWords : public TypedRoad, public ::testing::WithParamInterface<TWordCase>
{
};

TEST_P(TypedRoadWords, EachWordMeansTheSameOnEveryRoad)
{
    const TWordCase &c = GetParam();
    db.Exec(QStringLiteral("create table [s] ([id] long primary key, [word] text(20))"));
    for (const TRoad road : kRoads)
        for (const char *kind : {"yn", "n"})
            db.Exec(QStringLiteral("create table [%1_%2] ([id] long primary key, [v] %3)")
                        .arg(QLatin1String(kind), TargetOf(road),
                             QLatin1String(QLatin1String(kind) == QLatin1String("yn") ? "yesno" : "long")));
    {
        TUniQuery q(db.Connection.get());
        q.SetSQL(QStringLiteral("insert into [s] values (1, :w)"));
        q.ParamByName(QStringLiteral("w"))->SetAsString(QString::fromUtf8(c.Text));
        q.Execute();
    }
    const auto held = [&](const QString &table) {
        const QStringList rows = db.Rows(QStringLiteral("select quote([v]) from [") + table + QStringLiteral("]"));
        return rows.isEmpty() ? QStringLiteral("refused") : rows.join(QLatin1Char('|'));
    };
    const QString sql = QStringLiteral("select [id], [word] as [v] from [s]");
    for (const TRoad road : kRoads) {
        CopyRows(road, sql, QStringLiteral("yn_") + TargetOf(road), [](TTableStruct &) {});
        CopyRows(road, sql, QStringLiteral("n_") + TargetOf(road), [](TTableStruct &) {});
        EXPECT_EQ(held(QStringLiteral("yn_") + TargetOf(road)), QString::fromUtf8(c.YesNo)) << TargetOf(road).toStdString();
        EXPECT_EQ(held(QStringLiteral("n_") + TargetOf(road)), QString::fromUtf8(c.Number)) << TargetOf(road).toStdString();
    }
    db.Exec(QStringLiteral("create table [bound] ([id] long primary key, [v] yesno)"));
    try {
        TUniQuery q(db.Connection.get());
        q.SetSQL(QStringLiteral("insert into [bound] values (1, :v)"));
        q.ParamByName(QStringLiteral("v"))->SetAsString(QString::fromUtf8(c.Text));
        q.Execute();
    } catch (const std::exception &) {
    }
    EXPECT_EQ(held(QStringLiteral("bound")), QString::fromUtf8(c.Bound));
}

INSTANTIATE_TEST_SUITE_P(
    Words, TypedRoadWords,
    ::testing::Values(TWordCase{"True", "true", "-1", "-1", "1"}, TWordCase{"False", "FALSE", "0", "0", "0"},
                      TWordCase{"Yes", "Yes", "-1", "-1", "1"}, TWordCase{"No", "no", "0", "0", "0"},
                      TWordCase{"Y", "y", "-1", "-1", "1"}, TWordCase{"N", "N", "0", "0", "0"},
                      TWordCase{"On", "on", "-1", "-1", "refused"}, TWordCase{"Off", "Off", "0", "0", "refused"},
                      TWordCase{"Shi", "\xe6\x98\xaf", "-1", "-1", "1"}, TWordCase{"Fou", "\xe5\x90\xa6", "0", "0", "0"},
                      TWordCase{"Blanks", " yes ", "-1", "-1", "1"}, TWordCase{"Maybe", "maybe", "refused", "refused", "refused"},
                      TWordCase{"Two", "2", "-1", "-1", "2"}, TWordCase{"Zero", "0", "0", "0", "0"},
                      TWordCase{"Fraction", "0.5", "-1", "-1", "refused"},
                      TWordCase{"Empty", "", "0", "refused", "NULL"}, TWordCase{"NotAvailable", "N/A", "0", "refused", "NULL"},
                      TWordCase{"NullWord", "null", "0", "refused", "NULL"}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
