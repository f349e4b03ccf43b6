// Binary values copied through the reader and the writer between binary
// columns of either kind (BINARY, LONGBINARY), on both write paths: the same
// bytes arrive, also bytes that happen to read as hexadecimal text.
#include "RowsFixture.h"
#include "database/UDBConvertObjectFactory.h"
#include "database/UUniDBReader.h"
#include "database/UUniDBWriter.h"

#include <gtest/gtest.h>

using namespace rowstest;

namespace {

// Stores the same five payloads in a BINARY and a LONGBINARY column, copies one of these columns
// into a column of a second table, and compares what arrived with the payloads. SetUp fills the
// source before each test, using the index in Payloads() as id, so ordering by id brings the rows
// back in list order. Each BinaryCase picks the two columns and the load type for the shared test
// body. The last test uses the same fixture but only reads, to compare the two text forms of a
// value.
const QList<QByteArray> &Payloads()
{
    // CAFE is four letters that could also be taken for the two bytes CA FE, and xyz cannot be
    // hexadecimal at all. 00FF10 starts with a zero byte, and the last value is empty. All must
    // fit the eight bytes of BINARY(8).
    static const QList<QByteArray> p = {QByteArray::fromHex("0AFF"), QByteArray("CAFE"),
                                        QByteArray::fromHex("00FF10"), QByteArray("xyz"), QByteArray("")};
    return p;
}

struct BinaryCase
{
    const char *name;
    const char *source;  // column of [s]
    const char *target;  // column of [d]
    const char *loadType;
};

// GoogleTest finds this function by the argument's type and prints the case name; otherwise it
// would dump the raw bytes of the struct.
void PrintTo(const BinaryCase &c, std::ostream *os)
{
    *os << c.name;
}

class BinaryCopy : public ::testing::TestWithParam<BinaryCase>
{
protected:
    void SetUp() override
    {
        db.Exec(QStringLiteral("create table [s] ([id] LONG, [b] BINARY(8), [l] LONGBINARY)"));
        db.Exec(QStringLiteral("create table [d] ([id] LONG, [b] BINARY(8), [l] LONGBINARY)"));
        TUniQuery q(db.Connection.get());
        q.SetSQL(QStringLiteral("insert into [s] values (:id, :b, :l)"));
        for (int i = 0; i < Payloads().size(); ++i) {
            q.ParamByName(QStringLiteral("id"))->SetAsInteger(i);
            // Both columns get the same payload, so one expected list serves whichever source
            // column a case picks.
            q.ParamByName(QStringLiteral("b"))->SetAsBytes(Payloads().at(i));
            q.ParamByName(QStringLiteral("l"))->SetAsBlob(Payloads().at(i));
            q.Execute();
        }
    }

    Database db;
};

TEST_P(BinaryCopy, SameBytesArrive)
{
    const BinaryCase &c = GetParam();
    const QString target = QString::fromUtf8(c.target);
    auto s = TargetStruct(db, QStringLiteral("d"), QString::fromUtf8(c.loadType), QStringLiteral("id"),
                          {QStringLiteral("id"), target});
    TDBConvertObjectFactory factory;
    factory.SetConnection(db.Connection.get());
    std::unique_ptr<TDBWriter> w = factory.CreateWriter();
    w->SetTableStruct(s.get());
    auto r = std::make_unique<TUniDBReader>();
    r->SetConnection(db.Connection.get());
    r->SourceType = QStringLiteral("Query");
    r->Sql = QStringLiteral("select [id], [") + QString::fromUtf8(c.source) + QStringLiteral("] from [s] order by [id]");
    const CopyResult result = CopyRows(*r, *w);
    // The joined error texts are printed on a mismatch, which tells a refused row from one that
    // arrived with other bytes.
    EXPECT_EQ(result.Written, Payloads().size()) << result.Errors.join(QLatin1Char('\n')).toStdString();

    // The target is read by a plain query, because the reader's copy path would hand out large
    // binaries as hexadecimal text.
    TUniQuery q(db.Connection.get());
    q.SetSQL(QStringLiteral("select [") + target + QStringLiteral("] from [d] order by [id]"));
    q.Open();
    QList<QByteArray> stored;
    while (!q.Eof()) {
        stored << q.Fields(0)->AsBytes();
        q.Next();
    }
    EXPECT_EQ(stored, Payloads());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BinaryCopy,
    ::testing::Values(BinaryCase{"BinaryToBinary", "b", "b", "Append"},
                      BinaryCase{"LongToLong", "l", "l", "Append"},
                      BinaryCase{"BinaryToLong", "b", "l", "Append"},
                      BinaryCase{"LongToBinary", "l", "b", "Append"},
                      BinaryCase{"UpsertBinaryToBinary", "b", "b", "Upsert"},
                      BinaryCase{"UpsertLongToLong", "l", "l", "Upsert"},
                      BinaryCase{"UpsertBinaryToLong", "b", "l", "Upsert"},
                      BinaryCase{"UpsertLongToBinary", "l", "b", "Upsert"}),
    [](const auto &info) { return std::string(info.param.name); });

// The copy path carries a large binary object as hexadecimal text; the
// stored form (samples, bad rows) stays the field's own text.
TEST_F(BinaryCopy, LargeBinaryIsHexOnTheCopyPathOnly)
{
    auto r = std::make_unique<TUniDBReader>();
    r->SetConnection(db.Connection.get());
    r->SourceType = QStringLiteral("Query");
    r->Sql = QStringLiteral("select [l] from [s] order by [id]");
    r->Open();
    // Steps from the first row, 0A FF, to the second, CAFE.
    r->Next();
    // The letters C, A, F and E are the bytes 43, 41, 46 and 45.
    EXPECT_EQ(r->FilteredValue(0), QStringLiteral("43414645"));
    EXPECT_EQ(r->GetValue(0), QStringLiteral("CAFE"));
    r->Close();
}

} // namespace
