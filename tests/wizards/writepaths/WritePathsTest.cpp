// One table of source texts written through every way a copy writes a row:
// Append, Update and Upsert (a new key, and a key the table holds) through
// the Access writer, the loader, the
// array-bound batch and the multi-row insert, and the SQL file writer whose
// file is then run on the database. Each text must give the same stored value
// (its type and its SQL quoting, read back from SQLite) or the same row error
// on every path.
#include "tests/database/rows/RowsFixture.h"

#include "convert/UTableStruct.h"
#include "database/UUniDBWriter.h"
#include "wizards/models/USqlWriter.h"
#include "platform/dac/UniScript.h"
#include "database/access/UAccessWriter.h"

#include <QFile>
#include <QFileInfo>

using namespace rowstest;

namespace {

// A writer that runs the executor of the given name.
class TMethodWriter : public TUniDBWriter
{
public:
    explicit TMethodWriter(QString method) : FMethod(std::move(method)) {}

protected:
    void ChooseMethod() override { MethodName = FMethod; }

private:
    QString FMethod;
};

enum class TPath { Append, Update, Upsert, UpsertOverRow, Loader, Batch, ValuesArray, SqlFile };

const char *PathName(TPath p)
{
    switch (p) {
    case TPath::Append: return "Append";
    case TPath::Update: return "Update";
    case TPath::Upsert: return "Upsert";
    case TPath::UpsertOverRow: return "Upsert over a row";
    case TPath::Loader: return "loader";
    case TPath::Batch: return "batch_operate";
    case TPath::ValuesArray: return "values_array";
    case TPath::SqlFile: return "SQL file";
    }
    return "";
}

const TPath kPaths[] = {TPath::Append, TPath::Update,      TPath::Upsert,      TPath::UpsertOverRow,
                        TPath::Loader, TPath::Batch,       TPath::ValuesArray, TPath::SqlFile};

struct ValueCase
{
    const char *name;
    const char *column;
    const char *text;
    // typeof(v) + ":" + quote(v) as stored, or "error" for a row error.
    const char *stored;
};

class WritePaths : public ::testing::TestWithParam<ValueCase>
{
protected:
    static void WriteRow(TDataWriter &w, const QStringList &row)
    {
        w.BeginRecord();
        for (int i = 0; i < row.size(); ++i)
            w.SetValue(i, row.at(i));
        w.Write();
    }

    // "<typeof>:<quote>" of the column after writing (1, text) through the
    // path, or "error" when the path refused the row.
    QString Through(TPath path, const QString &column, const QString &text)
    {
        Database db(QStringLiteral("paths.mdb"));
        db.Exec(QStringLiteral("create table [t] ([id] long primary key, [n] long, [big] bigint, [dbl] double, "
                               "[cur] currency, [dec] decimal(28,4), [yn] yesno, [d] datetime, [txt] text(50), "
                               "[memo] memo, [bin] binary(8), [blob] longbinary)"));
        const bool keyed = path == TPath::Update || path == TPath::UpsertOverRow;
        if (keyed)
            db.Exec(QStringLiteral("insert into [t] ([id]) values (1)"));
        const auto storedNow = [&] {
            return db.Rows(QStringLiteral("select typeof([") + column + QStringLiteral("]) || ':' || quote([") + column
                           + QStringLiteral("]) from [t] where [id] = 1"));
        };
        // The updated row as it was: its column's default (a Yes/No's 0) or null.
        const QStringList before = storedNow();
        QString loadType = QStringLiteral("Append");
        if (path == TPath::Update)
            loadType = QStringLiteral("Update");
        else if (path == TPath::Upsert || path == TPath::UpsertOverRow)
            loadType = QStringLiteral("Upsert");
        auto s = TargetStruct(db, QStringLiteral("t"), loadType, QStringLiteral("id"),
                              {QStringLiteral("id"), column});
        const QStringList row = {QStringLiteral("1"), text};
        bool failed = false;
        if (path == TPath::SqlFile) {
            const QString file = QFileInfo(db.FileName).absolutePath() + QStringLiteral("/out.sql");
            TSqlWriter w;
            w.SetFileName(file);
            w.SetEncoding(QStringLiteral("UTF-8"));
            w.InitByDestTableStruct(s.get());
            w.BeforeWork();
            try {
                WriteRow(w, row);
            } catch (const Exception &) {
                failed = true;
            }
            w.AfterWork();
            QFile f(file);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            TUniScript script(db.Connection.get());
            script.SetSQL(QString::fromUtf8(f.readAll()));
            try {
                script.Execute();
            } catch (const Exception &) {
                failed = true;
            }
        } else {
            std::unique_ptr<TUniDBWriter> w;
            if (path == TPath::Loader)
                w = std::make_unique<TMethodWriter>(QStringLiteral("loader"));
            else if (path == TPath::Batch)
                w = std::make_unique<TMethodWriter>(QStringLiteral("batch_operate"));
            else if (path == TPath::ValuesArray)
                w = std::make_unique<TMethodWriter>(QStringLiteral("values_array"));
            else
                w = std::make_unique<TAccessWriter>();
            w->SetConnection(db.Connection.get());
            w->SetTableStruct(s.get());
            w->BeforeWork();
            try {
                WriteRow(*w, row);
            } catch (const Exception &) {
                failed = true;
            }
            try {
                w->AfterWork();
            } catch (const Exception &) {
                failed = true;
            }
        }
        QStringList stored = storedNow();
        // The SQL file's statement is refused when the file runs: the same
        // refusal, at another time.
        if (path == TPath::SqlFile && stored.isEmpty())
            failed = true;
        if (failed) {
            // A refused row leaves nothing behind (the updated row as it was).
            EXPECT_EQ(stored, before) << PathName(path);
            return QStringLiteral("error");
        }
        return stored.value(0, QStringLiteral("<no row>"));
    }
};

TEST_P(WritePaths, SameStoredValueOrSameRowErrorOnEveryPath)
{
    const ValueCase &c = GetParam();
    for (const TPath path : kPaths) {
        const QString got = Through(path, QString::fromUtf8(c.column), QString::fromUtf8(c.text));
        EXPECT_EQ(got, QString::fromUtf8(c.stored)) << PathName(path) << ": \"" << c.text << "\" into " << c.column;
    }
}

const ValueCase kCases[] = {
    {"IntNa", "n", "na", "null:NULL"},
    {"IntNASlash", "n", "N/A", "null:NULL"},
    {"IntEmpty", "n", "", "null:NULL"},
    {"IntNullWord", "n", "null", "null:NULL"},
    {"IntNullInParentheses", "n", "(null)", "null:NULL"},
    {"IntGrouped", "n", "1,234.56", "error"},
    {"IntExponent", "n", "1E3", "integer:1000"},
    {"IntHex", "n", "0x1F", "error"},
    {"BigIntHex", "big", "0x10", "error"},
    {"DoubleHex", "dbl", "0x10", "error"},
    {"IntTrailingMinus", "n", "-5-", "integer:-5"},
    {"IntFraction", "n", "12.5", "error"},
    {"IntInParentheses", "n", "(12)", "integer:12"},
    {"IntBlanks", "n", " 7 ", "integer:7"},
    {"IntNoNumber", "n", "0 or 1=1", "error"},
    {"Int64AllDigits", "big", "9007199254740993", "integer:9007199254740993"},
    {"DoubleExponent", "dbl", "1E15", "real:1.0e+15"},
    {"DoubleNA", "dbl", "nan", "null:NULL"},
    {"YesWord", "yn", "yes", "integer:-1"},
    {"YesOn", "yn", "on", "integer:-1"},
    {"YesMinusOne", "yn", "-1", "integer:-1"},
    {"YesZero", "yn", "0", "integer:0"},
    {"YesJunk", "yn", "junk", "error"},
    {"YesMaybe", "yn", "maybe", "error"},
    {"YesNoWord", "yn", " No ", "integer:0"},
    {"YesHex", "yn", "0x1", "error"},
    {"DateZero", "d", "1899-12-30", "text:'1899-12-30 00:00:00'"},
    {"DateNullMarker", "d", "1900-01-01", "null:NULL"},
    {"DateValue", "d", "2020-01-15 10:11:12", "text:'2020-01-15 10:11:12'"},
    {"CurrencyDigits", "cur", "12345.6789", "real:12345.6789"},
    {"LongDecimal", "dec", "12345678901234567890.1234", "text:'12345678901234567890.1234'"},
    {"DecimalDigits", "dec", "-12.5000", "real:-12.5"},
    {"DecimalBeyondPrecision", "dec", "123456789012345678901234567.5", "error"},
    {"DecimalBeyondScale", "dec", "1.23456", "real:1.2346"},
    {"BinaryHex", "bin", "0AFF", "blob:X'0AFF'"},
    {"BinaryNotHex", "blob", "0x1F", "blob:X'30783146'"},
    {"TextNullInParentheses", "txt", "(null)", "null:NULL"},
    {"TextCapitalNull", "txt", "NULL", "text:'NULL'"},
    {"TextQuoteAmp", "txt", "a'&b", "text:'a''&b'"},
    {"MemoEmpty", "memo", "", "text:''"},
};

INSTANTIATE_TEST_SUITE_P(Values, WritePaths, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
