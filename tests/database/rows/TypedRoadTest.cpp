// The record loop's two roads store the same values: a whole table of mixed
// columns, with the edge values of every kind (the stored values of the
// write paths' table of cases among them), copied once with the values
// handed on typed where reader and writer can, and once as texts; both
// targets must hold the same values, byte for byte (typeof and quote of
// every cell), and refuse the same rows.
#include "RowsFixture.h"

#include "UAccessWriter.h"
#include "UConvertItemIntf.h"
#include "UConvertStatus.h"
#include "UGridDataConverter.h"
#include "UUniDBReader.h"

#include <QVariant>

#include <cmath>
#include <limits>

using namespace rowstest;

namespace {

const char *kColumns[] = {"n", "sm", "by", "big", "dbl", "r", "cur", "dec", "yn", "d", "txt", "memo", "bin", "blob"};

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
    int Converted = 0;
    int Failed = 0;
};

class TypedRoad : public ::testing::Test
{
protected:
    TypedRoad() : db(QStringLiteral("roads.mdb")) {}

    void CreateTables(int textLength)
    {
        for (const char *t : {"s", "typed", "text"})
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
        for (const char *c : kColumns) {
            sql += QStringLiteral(", [%1]").arg(QLatin1String(c));
            params += QStringLiteral(", :%1").arg(QLatin1String(c));
        }
        q.SetSQL(sql + QStringLiteral(")") + params + QStringLiteral(")"));
        q.ParamByName(QStringLiteral("id"))->SetAsInteger(id);
        for (int i = 0; i < int(std::size(kColumns)); ++i)
            q.ParamByName(QLatin1String(kColumns[i]))->SetValue(values.value(i));
        q.Execute();
    }

    TRun Copy(const QString &target, bool typed)
    {
        auto reader = std::make_unique<TUniDBReader>();
        reader->SetConnection(db.Connection.get());
        reader->SourceType = QStringLiteral("Table");
        reader->TableName = QStringLiteral("s");
        reader->Sql = QStringLiteral("select * from [s] order by [id]");
        auto s = TargetStruct(db, target);
        TAccessWriter writer;
        writer.SetConnection(db.Connection.get());
        writer.SetTableStruct(s.get());
        TCopyItem item(reader.get(), &writer);
        TGridDataConverter loop;
        loop.SetConvertItem(&item);
        loop.SetTypedRoad(typed);
        TRun run;
        loop.Execute();
        run.Typed = loop.TypedColumnCount();
        run.Converted = loop.Status()->ConvertedCount;
        run.Failed = loop.Status()->FailedCount;
        return run;
    }

    // Every cell as SQLite keeps it: its storage class and its quoted value.
    QStringList Stored(const QString &table) const
    {
        QString sql = QStringLiteral("select [id]");
        for (const char *c : kColumns)
            sql += QStringLiteral(" || '|' || typeof([%1]) || ':' || quote([%1])").arg(QLatin1String(c));
        return db.Rows(sql + QStringLiteral(" from [") + table + QStringLiteral("] order by [id]"));
    }

    void ExpectSameBothWays(int typedColumns)
    {
        const TRun typed = Copy(QStringLiteral("typed"), true);
        const TRun text = Copy(QStringLiteral("text"), false);
        EXPECT_EQ(typed.Typed, typedColumns) << "columns on the typed road";
        EXPECT_EQ(text.Typed, 0);
        EXPECT_EQ(typed.Converted, text.Converted);
        EXPECT_EQ(typed.Failed, text.Failed);
        const QStringList a = Stored(QStringLiteral("typed"));
        const QStringList b = Stored(QStringLiteral("text"));
        ASSERT_EQ(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i)
            EXPECT_EQ(a.at(i), b.at(i)) << "row " << i + 1;
    }

    Database db;
};

QVariant Bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

TEST_F(TypedRoad, EveryKindStoresTheSameValuesAsTheTextRoad)
{
    CreateTables(50);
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
    for (int i = 0; i < rows.size(); ++i)
        AddRow(i + 1, rows.at(i));
    ASSERT_EQ(db.Count(QStringLiteral("s")), rows.size());
    // Every column but the decimal one: its digits have a text of their own.
    ExpectSameBothWays(int(std::size(kColumns)));
    // The key too.
    const QStringList stored = Stored(QStringLiteral("typed"));
    EXPECT_EQ(stored.size(), rows.size());
    EXPECT_TRUE(stored.value(1).contains(QStringLiteral("|null:NULL|")))
        << "the null word of a text column is null on both roads: " << stored.value(1).toStdString();
}

TEST_F(TypedRoad, RowsTheTargetRefusesAreTheSameOnBothRoads)
{
    // A target text narrower than the source's: the long texts are refused
    // on either road, the others copied.
    CreateTables(5);
    const QVariant null;
    int id = 0;
    for (const char *text : {"short", "longer than five", "", "null", "12345", "123456"}) {
        ++id;
        AddRow(id, {id, null, null, null, null, null, null, null, null, null, QString::fromUtf8(text), null, null,
                    null});
    }
    ExpectSameBothWays(int(std::size(kColumns)));
    EXPECT_EQ(db.Count(QStringLiteral("typed")), 4);
}

} // namespace
