// A genuine table copied into a new database file of the program, through
// the layer on both sides: the target table is made from the genuine
// table's metadata, the rows go through a prepared insert with parameters
// (as the program's writer sends them), and both sides are read back with
// TUniQuery and compared row by row, field by field.
#include "GenuineTestSupport.h"

#include "platform/dac/AccessEngine.h"

using namespace genuinetest;

namespace {

// Only VARCHAR and BINARY carry a length: "VARCHAR" with "50" gives "VARCHAR(50)", while any other
// word is returned alone and its length is dropped. The comparison heeds case, so the words must
// come in capitals.
QString ddlType(const QString &word, const QString &length)
{
    if (word == QLatin1String("VARCHAR") || word == QLatin1String("BINARY"))
        return QStringLiteral("%1(%2)").arg(word, length);
    return word;
}

// "create table" text for the genuine table, from the layer's metadata of it.
QString createTableSql(TUniConnection &source, const QString &table)
{
    // Holds one "[name] type" entry for each column in metadata order and, last, the key
    // constraint; joined with ", " they form the body of the statement.
    QStringList parts;
    TUniMetaData md(&source);
    md.SetMetaDataKind(QStringLiteral("Columns"));
    md.Restrictions().SetValues(QStringLiteral("TABLE_NAME"), table);
    md.Open();
    for (; !md.Eof(); md.Next())
        parts << QStringLiteral("[%1] %2").arg(md.FieldByName(QStringLiteral("COLUMN_NAME"))->AsString(),
                                              ddlType(md.FieldByName(QStringLiteral("DATA_TYPE"))->AsString(),
                                                      md.FieldByName(QStringLiteral("DATA_LENGTH"))->AsString()));
    TUniMetaData key(&source);
    key.SetMetaDataKind(QStringLiteral("SpecialColumns"));
    key.Restrictions().SetValues(QStringLiteral("TABLE_NAME"), table);
    key.Open();
    QStringList keyColumns;
    for (; !key.Eof(); key.Next())
        keyColumns << QStringLiteral("[%1]").arg(key.FieldByName(QStringLiteral("COLUMN_NAME"))->AsString());
    // A table without key columns gets no constraint, since "primary key ()" would not be valid
    // SQL. Two columns A and B give "primary key ([A],[B])", in the order the metadata lists them.
    if (!keyColumns.isEmpty())
        parts << QStringLiteral("constraint [PrimaryKey] primary key (%1)").arg(keyColumns.join(QLatin1Char(',')));
    return QStringLiteral("create table [%1] (%2)").arg(table, parts.join(QStringLiteral(", ")));
}

// Creates the table in the target, then sends each source row through one prepared insert inside
// one transaction. Returns the number of rows inserted, 0 for an empty table. The target must not
// hold a table of that name yet.
int copyTable(TUniConnection &source, TUniConnection &target, const QString &table)
{
    TUniQuery create(&target);
    create.SetSQL(createTableSql(source, table));
    create.Execute();

    TUniQuery read(&source);
    read.SetUniDirectional(true);
    read.SetSQL(QStringLiteral("select * from [%1]").arg(table));
    read.Open();
    QStringList columns, params;
    // Parameters are named by position because a column name may hold characters that a parameter
    // name cannot. Columns A and B give "([A],[B]) values (:p0,:p1)".
    for (int i = 0; i < read.FieldCount(); ++i) {
        columns << QStringLiteral("[%1]").arg(read.Fields(i)->FieldName());
        params << QStringLiteral(":p%1").arg(i);
    }
    TUniQuery write(&target);
    write.SetSQL(QStringLiteral("insert into [%1] (%2) values (%3)").arg(table, columns.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    write.Prepare();
    target.StartTransaction();
    int n = 0;
    for (; !read.Eof(); read.Next(), ++n) {
        for (int i = 0; i < read.FieldCount(); ++i) {
            // Parameter i belongs to field i, as the markers were written in field order and each
            // occurs once.
            TParam *p = write.Params().Items(i);
            // The type is set from the source field on every row, so a null is sent with its
            // column's type too.
            p->SetDataType(read.Fields(i)->DataType());
            p->SetValue(read.Fields(i)->Value());
        }
        write.Execute();
    }
    target.Commit();
    return n;
}

// Reads the table as text and fills types with "type name" entries, clearing what the caller left
// there. A null becomes "<null>" to keep it apart from an empty text. The query has no "order by",
// so a comparison row by row relies on both sides giving rows in the same order.
std::vector<QStringList> readAll(TUniConnection &c, const QString &table, QStringList &types)
{
    TUniQuery q(&c);
    q.SetSQL(QStringLiteral("select * from [%1]").arg(table));
    q.Open();
    types.clear();
    for (int i = 0; i < q.FieldCount(); ++i)
        types << FieldTypeName(q.Fields(i)->DataType()) + QLatin1Char(' ') + q.Fields(i)->FieldName();
    std::vector<QStringList> rows;
    for (; !q.Eof(); q.Next()) {
        QStringList r;
        for (int i = 0; i < q.FieldCount(); ++i)
            r << (q.Fields(i)->IsNull() ? QStringLiteral("<null>") : q.Fields(i)->AsString());
        rows.push_back(r);
    }
    return rows;
}

class GenuineCopy : public ::testing::TestWithParam<const char *>
{
};

}  // namespace

TEST_P(GenuineCopy, EveryTableArrivesRowByRowInANewDatabaseOfTheProgram)
{
    GENUINE_REQUIRE_READER();
    auto source = connectTo(copyFixture(QString::fromUtf8(GetParam())));
    const QString targetFile = testsupport::freshDir(QStringLiteral("copy")) + QStringLiteral("/target.accdb");
    dac::CreateAccessDatabase(targetFile, QString());
    auto target = connectTo(targetFile);
    // The target has an Access extension but is an SQLite file, so the copy crosses two storage
    // formats.
    ASSERT_EQ(dac::DetectDatabaseFile(targetFile), dac::TDatabaseFileKind::SQLite);

    TUniMetaData tables(source.get());
    tables.SetMetaDataKind(QStringLiteral("Tables"));
    tables.Open();
    int copied = 0;
    for (; !tables.Eof(); tables.Next()) {
        const QString table = tables.FieldByName(QStringLiteral("TABLE_NAME"))->AsString();
        SCOPED_TRACE(table.toStdString());
        const int n = copyTable(*source, *target, table);
        QStringList sourceTypes, targetTypes;
        const auto from = readAll(*source, table, sourceTypes);
        const auto to = readAll(*target, table, targetTypes);
        // Compares two separate reads of the source: the forward-only one that fed the inserts and
        // the one in readAll.
        EXPECT_EQ(int(from.size()), n);
        EXPECT_EQ(targetTypes, sourceTypes);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the
        // source's size.
        ASSERT_EQ(to.size(), from.size());
        for (size_t r = 0; r < from.size(); ++r)
            EXPECT_EQ(to[r], from[r]) << "row " << r + 1;
        ++copied;
    }
    // Without this, an empty table list would let the test pass with nothing compared.
    EXPECT_GT(copied, 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GenuineCopy, ::testing::Values("fruit.mdb", "DateTestDatabase.mdb"),
                         [](const auto &info) {
                             // Test names may not contain a dot, so "fruit.mdb" becomes "fruit".
                             QString n = QString::fromUtf8(info.param);
                             n.remove(QStringLiteral(".mdb"));
                             return n.toStdString();
                         });
