/*
 * Answers questions about a database's structure as a read-only row set. Open picks a column
 * layout by the metadata kind, defines the fields from it, then walks the engine's table
 * descriptions and copies what passes the restrictions into m_rows. The cursor methods afterwards
 * work on that copy alone, so a later change to the structure or the restrictions shows up only
 * after another Open. The active flag is set last, and the reading methods treat an inactive set
 * as empty.
 */
#include "platform/dac/Uni.h"

#include "platform/dac/DacEngine.h"

#include <QFileInfo>

namespace {

struct TColumnSpec
{
    const char *Name;
    TFieldType Type;
};

// The order of columns in these layouts is binding: Open pushes its values in the same order and
// FieldValue reads them by index, so a column added here needs a value at the same place in the
// matching push_back.
const TColumnSpec kTables[] = {
    {"TABLE_CATALOG", ftString}, {"TABLE_SCHEMA", ftString}, {"TABLE_NAME", ftString}, {"TABLE_TYPE", ftString}};
const TColumnSpec kColumns[] = {{"TABLE_CATALOG", ftString},  {"TABLE_SCHEMA", ftString},   {"TABLE_NAME", ftString},
                                {"COLUMN_NAME", ftString},    {"COLUMN_POSITION", ftInteger}, {"DATA_TYPE", ftString},
                                {"DATA_LENGTH", ftInteger},   {"DATA_PRECISION", ftInteger}, {"DATA_SCALE", ftInteger},
                                {"NULLABLE", ftInteger},      {"DEFAULT_VALUE", ftString}};
const TColumnSpec kIndexes[] = {{"TABLE_CATALOG", ftString}, {"TABLE_SCHEMA", ftString}, {"TABLE_NAME", ftString},
                                {"INDEX_CATALOG", ftString}, {"INDEX_SCHEMA", ftString}, {"INDEX_NAME", ftString},
                                {"UNIQUE", ftInteger}};
const TColumnSpec kIndexColumns[] = {{"TABLE_CATALOG", ftString}, {"TABLE_SCHEMA", ftString}, {"TABLE_NAME", ftString},
                                     {"INDEX_CATALOG", ftString}, {"INDEX_SCHEMA", ftString}, {"INDEX_NAME", ftString},
                                     {"COLUMN_NAME", ftString},   {"COLUMN_POSITION", ftInteger}, {"SORT_ORDER", ftString}};
const TColumnSpec kSpecialColumns[] = {{"TABLE_CATALOG", ftString}, {"TABLE_SCHEMA", ftString}, {"TABLE_NAME", ftString},
                                       {"COLUMN_NAME", ftString},   {"COLUMN_POSITION", ftInteger}};

// Equal strings match at once, even when no such file exists. Otherwise both files must exist and
// resolve to one canonical path, so a relative path or a link matches its target.
bool samePath(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

// A default as Access shows it: an expression default without the
// parentheses SQLite needs around it.
QString accessDefault(const QString &stored)
{
    // The outer pair goes only if the first parenthesis closes at the last character. "(1+2)"
    // becomes "1+2", but in "(1)+(2)" the depth is back to 0 at index 2, before the final index 6,
    // so the text stays whole.
    if (stored.size() >= 2 && stored.startsWith(QLatin1Char('(')) && stored.endsWith(QLatin1Char(')'))) {
        int depth = 0;
        for (int i = 0; i < stored.size(); ++i) {
            if (stored.at(i) == QLatin1Char('('))
                ++depth;
            else if (stored.at(i) == QLatin1Char(')') && --depth == 0 && i != stored.size() - 1)
                return stored;
        }
        return stored.mid(1, stored.size() - 2);
    }
    return stored;
}

}  // namespace

TUniMetaData::TUniMetaData() = default;

TUniMetaData::TUniMetaData(TUniConnection *connection) : m_connection(connection) {}

TUniMetaData::~TUniMetaData() = default;

void TUniMetaData::SetMetaDataKind(const QString &kind)
{
    // The rows held belong to the old kind, so they are dropped before the kind changes.
    Close();
    m_kind = kind;
}

void TUniMetaData::Open()
{
    Close();
    if (!m_connection)
        throw Exception(QStringLiteral("Connection is not defined"));
    dac::TEngine &engine = m_connection->CheckedEngine();
    const QString kind = m_kind.trimmed();
    const TColumnSpec *spec = nullptr;
    int specCount = 0;
    // The arrays arrive by reference, so sizeof still sees their full length. spec keeps the
    // array's address, which later serves as the test for the chosen kind.
    auto use = [&](const auto &arr) {
        spec = arr;
        specCount = int(sizeof(arr) / sizeof(arr[0]));
    };
    if (kind.compare(QLatin1String("Tables"), Qt::CaseInsensitive) == 0)
        use(kTables);
    else if (kind.compare(QLatin1String("Columns"), Qt::CaseInsensitive) == 0)
        use(kColumns);
    else if (kind.compare(QLatin1String("Indexes"), Qt::CaseInsensitive) == 0)
        use(kIndexes);
    else if (kind.compare(QLatin1String("IndexColumns"), Qt::CaseInsensitive) == 0)
        use(kIndexColumns);
    else if (kind.compare(QLatin1String("SpecialColumns"), Qt::CaseInsensitive) == 0)
        use(kSpecialColumns);
    else
        throw Exception(QStringLiteral("Unknown metadata kind: %1").arg(m_kind));
    ClearFields();
    for (int i = 0; i < specCount; ++i)
        AddField(QString::fromLatin1(spec[i].Name), spec[i].Type, spec[i].Type == ftString ? 255 : 0);

    const QString catalog = m_restrictions.Values(QStringLiteral("TABLE_CATALOG"));
    const QString tableName = m_restrictions.Values(QStringLiteral("TABLE_NAME"));
    const QString tableType = m_restrictions.Values(QStringLiteral("TABLE_TYPE")).trimmed().toUpper();
    const QString indexName = m_restrictions.Values(QStringLiteral("INDEX_NAME"));
    const QString columnName = m_restrictions.Values(QStringLiteral("COLUMN_NAME"));
    m_rows.clear();
    m_row = 0;
    // A restriction to another database is no error: the set opens with its fields defined and no
    // rows.
    if (!catalog.isEmpty() && !samePath(catalog, m_connection->Database())) {
        SetActiveFlag(true);
        return;
    }
    QStringList tables;
    // An empty type asks for both tables and views; a word other than TABLE or VIEW matches
    // neither and leaves the result empty.
    const bool wantTables = tableType.isEmpty() || tableType == QLatin1String("TABLE");
    const bool wantViews = tableType.isEmpty() || tableType == QLatin1String("VIEW");
    if (wantTables)
        tables << engine.TableNames(false);
    // Views are listed for Tables and Columns alone, so the index and key kinds return no rows
    // when the type is VIEW.
    if (wantViews && (spec == kTables || spec == kColumns))
        tables << engine.TableNames(true);
    const QVariant empty = QString();
    for (const QString &t : tables) {
        if (!tableName.isEmpty() && tableName.compare(t, Qt::CaseInsensitive) != 0 &&
            tableName.toCaseFolded() != t.toCaseFolded())
            continue;
        const dac::TTableDescription *d = engine.Table(t);
        if (!d)
            continue;
        if (spec == kTables) {
            m_rows.push_back({empty, empty, d->Name, d->View ? QStringLiteral("VIEW") : QStringLiteral("TABLE")});
        } else if (spec == kColumns) {
            int pos = 0;
            for (const auto &c : d->Columns) {
                // Counted before the name filter, so the position is the one in the table: asking
                // for the third column alone still gives 3.
                ++pos;
                if (!columnName.isEmpty() && columnName.compare(c.Name, Qt::CaseInsensitive) != 0)
                    continue;
                const dac::TColumnType &ty = c.Type;
                // These stay null where they do not apply: VarChar and Binary get a length,
                // Numeric a precision and scale.
                QVariant length, precision, scale;
                if (ty.Type == dac::TAccessType::VarChar || ty.Type == dac::TAccessType::Binary)
                    length = qint64(ty.Length);
                if (ty.Type == dac::TAccessType::Numeric) {
                    precision = qint64(ty.Precision);
                    scale = qint64(ty.Scale);
                }
                // Keys, counters and Yes/No fields take no null.
                const bool notNull = c.NotNull || c.KeyPosition > 0 || ty.Type == dac::TAccessType::Counter ||
                                     ty.Type == dac::TAccessType::Bit;
                const QVariant def = c.HasDefault ? QVariant(accessDefault(c.Default)) : QVariant();
                m_rows.push_back({empty, empty, d->Name, c.Name, qint64(pos), dac::AccessTypeWord(ty.Type), length,
                                  precision, scale, qint64(notNull ? 0 : 1), def});
            }
        } else if (spec == kIndexes) {
            for (const auto &ix : d->Indexes) {
                if (!indexName.isEmpty() && indexName.compare(ix.Name, Qt::CaseInsensitive) != 0)
                    continue;
                m_rows.push_back({empty, empty, d->Name, empty, empty, ix.Name, qint64(ix.Unique ? 1 : 0)});
            }
        } else if (spec == kIndexColumns) {
            for (const auto &ix : d->Indexes) {
                if (!indexName.isEmpty() && indexName.compare(ix.Name, Qt::CaseInsensitive) != 0)
                    continue;
                // Orders runs parallel to Columns and must have an entry for each k; a value other
                // than "D" counts as ascending.
                for (int k = 0; k < ix.Columns.size(); ++k)
                    m_rows.push_back({empty, empty, d->Name, empty, empty, ix.Name, ix.Columns[k], qint64(k + 1),
                                      ix.Orders[k] == QLatin1String("D") ? QStringLiteral("DESC") : QStringLiteral("ASC")});
            }
        } else if (spec == kSpecialColumns) {
            // Key order can differ from column order: with column A at key position 2 and B at 1,
            // the rows come out B, A. Columns without a positive key position are left out.
            std::vector<const dac::TTableColumn *> key;
            for (const auto &c : d->Columns)
                if (c.KeyPosition > 0)
                    key.push_back(&c);
            std::sort(key.begin(), key.end(), [](auto *a, auto *b) { return a->KeyPosition < b->KeyPosition; });
            for (const auto *c : key)
                m_rows.push_back({empty, empty, d->Name, c->Name, qint64(c->KeyPosition)});
        }
    }
    SetActiveFlag(true);
}

void TUniMetaData::Close()
{
    SetActiveFlag(false);
    m_rows.clear();
    m_row = 0;
}

void TUniMetaData::Next()
{
    // The cursor may step to one past the last row but no further; that position is what Eof
    // reports.
    if (m_row < int(m_rows.size()))
        ++m_row;
}

bool TUniMetaData::Eof() const
{
    return !Active() || m_row >= int(m_rows.size());
}

void TUniMetaData::First()
{
    m_row = 0;
}

int TUniMetaData::RecNo() const
{
    // Counts from one and stays at the row count past the end: with 3 rows, m_row 2 and m_row 3
    // both give 3. A closed set gives 0, since Close drops the rows.
    return Active() && m_row < int(m_rows.size()) ? m_row + 1 : (m_rows.empty() ? 0 : int(m_rows.size()));
}

void TUniMetaData::SetRecNo(int recNo)
{
    if (recNo >= 1 && recNo <= int(m_rows.size()))
        m_row = recNo - 1;
}

int TUniMetaData::RecordCount() const
{
    return Active() ? int(m_rows.size()) : 0;
}

QVariant TUniMetaData::FieldValue(int index) const
{
    // The tests run left to right, so a row is indexed only once m_row is known to be inside the
    // set. Past the end, or for a bad index, the result is an invalid variant.
    if (!Active() || m_row >= int(m_rows.size()) || index < 0 || index >= int(m_rows[size_t(m_row)].size()))
        return QVariant();
    return m_rows[size_t(m_row)][size_t(index)];
}
