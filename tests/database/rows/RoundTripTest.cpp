// A table of mixed columns copied through the reader and the writer into an
// empty table of the same columns, by each load type's write path, and
// compared with its source through the layer: every value arrives as it was,
// nulls as nulls, empty texts as empty texts.
#include "RowsFixture.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UUniDBReader.h"
#include "database/UUniDBWriter.h"

#include <gtest/gtest.h>

using namespace rowstest;

namespace {

// Fills table [s] with edge-case values, copies it row by row into the empty table [d], and
// compares the two. Both tables are created from the same column list, so a difference can only
// come from the copy. The test parameter is the load type: it goes into the target structure,
// which the writer gets from the test. CopyRows then drives reader and writer, and Stored reads
// each table back as text for the comparison. A column added here must also be added to the list
// in Stored, or it is copied but not compared.
const char *kColumns =
    "([id] LONG, [txt] TEXT(50), [memo] MEMO, [dbl] DOUBLE, [cur] CURRENCY, [dt] DATETIME, [ok] YESNO,"
    " [big] BIGINT, [bin] BINARY(8), [blob] LONGBINARY, [sng] SINGLE, [dec] DECIMAL(18,4), [sh] SHORT, [u] TEXT(20), [tiny] DECIMAL(28,20))";

class RoundTrip : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        db.Exec(QStringLiteral("create table [s] ") + QString::fromUtf8(kColumns));
        db.Exec(QStringLiteral("create table [d] ") + QString::fromUtf8(kColumns));
        TUniQuery q(db.Connection.get());
        q.SetSQL(QStringLiteral("insert into [s] ([id],[txt],[memo],[dbl],[cur],[dt],[ok],[big],[bin],[blob]) values (:id, :txt, :memo, :dbl, :cur, :dt, :ok, :big, :bin, :blob)"));
        struct Row
        {
            const char *txt;
            const char *memo;
            double dbl;
            double cur;
            const char *dt;
            bool ok;
            qint64 big;
            QByteArray bin;
        };
        // Each value breaks under a particular shortcut. 9007199254740993 is 2^53 + 1, so a trip
        // through a double would give 9007199254740992. 0.1 + 0.2 needs 17 significant digits,
        // "1.50" loses its zero if the text is read as a number, and ":p_txt_0" looks like a
        // generated placeholder.
        const Row rows[] = {
            {"it's", "1.50", 0.1 + 0.2, 12345.6789, "2020-01-15 10:11:12", true, 9007199254740993LL,
             QByteArray::fromHex("0AFF")},
            {":p_txt_0", "", 1e15, -0.0001, "1899-12-30 00:00:00", false, -9223372036854775807LL, QByteArray("CAFE")},
            {"", "line\r\nbreak", 2e-7, 922337203685.4775, "2099-12-31 23:59:59", true, 0, QByteArray::fromHex("00")},
            {"0 or 1=1", "#1/2/2020# [x] select top 5 \"q\" -- c", -1.5e300, 0, "2000-02-29 00:00:00", false, 1, QByteArray("x")},
        };
        // Ids run from 1 to 4 in array order. The updates below address rows by these ids, so
        // reordering the array moves their values to other rows.
        int id = 1;
        for (const Row &r : rows) {
            q.ParamByName(QStringLiteral("id"))->SetAsInteger(id++);
            q.ParamByName(QStringLiteral("txt"))->SetAsString(QString::fromUtf8(r.txt));
            q.ParamByName(QStringLiteral("memo"))->SetAsMemo(QString::fromUtf8(r.memo));
            q.ParamByName(QStringLiteral("dbl"))->SetAsFloat(r.dbl);
            q.ParamByName(QStringLiteral("cur"))->SetAsFloat(r.cur);
            q.ParamByName(QStringLiteral("dt"))->SetAsString(QString::fromUtf8(r.dt));
            q.ParamByName(QStringLiteral("ok"))->SetAsBoolean(r.ok);
            q.ParamByName(QStringLiteral("big"))->SetAsLargeInt(r.big);
            q.ParamByName(QStringLiteral("bin"))->SetAsBytes(r.bin);
            // Puts a zero byte in the middle: 0A FF becomes 0A FF 00 0A FF. A copy that treats the
            // bytes as a terminated string would stop after two.
            q.ParamByName(QStringLiteral("blob"))->SetAsBlob(r.bin + QByteArray(1, '\0') + r.bin);
            q.Execute();
        }
        // A row of nulls but its key.
        db.Exec(QStringLiteral("insert into [s] ([id]) values (5)"));
        // The updates reach rows 1 to 3 only, so row 4 keeps nulls in these columns beside its
        // filled ones. The last character of [u] lies outside the 16-bit range and takes two
        // QChars.
        db.Exec(QStringLiteral("update [s] set [sng] = 0.1, [dec] = 12345.6789, [sh] = -32768, [u] = 'Gr\u00f6\u00dfe \U0001F600' where [id] = 1"));
        // Twenty decimals, which use the full scale of DECIMAL(28,20).
        db.Exec(QStringLiteral("update [s] set [tiny] = 0.00012345678901234567 where [id] = 1"));
        db.Exec(QStringLiteral("update [s] set [sng] = 3.4e38, [dec] = -0.0001, [sh] = 32767, [u] = '' where [id] = 2"));
        db.Exec(QStringLiteral("update [s] set [sng] = 1.17549435e-38, [dec] = 99999999999999.99, [sh] = 0, [u] = ' x ' where [id] = 3"));
    }

    // Every stored value with its storage class, row by row.
    QStringList Stored(const QString &table) const
    {
        QStringList columns;
        for (const char *c : {"id", "txt", "memo", "dbl", "cur", "dt", "ok", "big", "bin", "blob", "sng", "dec", "sh", "u", "tiny"})
            columns << QStringLiteral("typeof([%1]) || ':' || coalesce(hex([%1]), '')").arg(QString::fromUtf8(c));
        return db.Rows(QStringLiteral("select ") + columns.join(QLatin1Char(',')) + QStringLiteral(" from [") + table
                       + QStringLiteral("] order by [id]"));
    }

    Database db;
};

TEST_P(RoundTrip, EveryValueArrivesAsItWas)
{
    auto s = TargetStruct(db, QStringLiteral("d"), QString::fromUtf8(GetParam()), QStringLiteral("id"));
    TDBConvertObjectFactory factory;
    factory.SetConnection(db.Connection.get());
    std::unique_ptr<TDBWriter> w = factory.CreateWriter();
    w->SetTableStruct(s.get());
    auto r = std::make_unique<TUniDBReader>();
    r->SetConnection(db.Connection.get());
    r->SourceType = QStringLiteral("Query");
    r->Sql = QStringLiteral("select * from [s] order by [id]");
    const CopyResult result = CopyRows(*r, *w);
    // CopyRows catches a failing row and goes on, so failures show up only in this count. The five
    // are the four bound rows and the row of nulls; the collected messages are printed when the
    // count is off.
    EXPECT_EQ(result.Written, 5) << result.Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Stored(QStringLiteral("d")), Stored(QStringLiteral("s")));
}

INSTANTIATE_TEST_SUITE_P(LoadTypes, RoundTrip, ::testing::Values("Append", "Upsert"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
