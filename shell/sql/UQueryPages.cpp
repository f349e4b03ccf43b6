#include "shell/sql/UQueryPages.h"

#include "platform/dac/Uni.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

const QString KeyParam = QStringLiteral("key");

// The C library keeps the memory a program frees for its next requests; the
// rows of a big select go back to the system when the grid lets them go.
void giveBackFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool isWholeNumber(const QVariant &value)
{
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
}

// The tags of the encoded keys.
constexpr char TagInteger = 'i';
constexpr char TagFloat = 'd';
constexpr char TagBool = 'o';
constexpr char TagBytes = 'b';
constexpr char TagText = 't';

template <class T>
void appendRaw(QByteArray &bytes, T value)
{
    bytes.append(reinterpret_cast<const char *>(&value), qsizetype(sizeof value));
}

template <class T>
T readRaw(const char *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

} // namespace

// ---------------------------------------------------------------------------
// TRowKeys

void TRowKeys::Clear()
{
    // Swapped with empty ones: clear() would keep the capacity.
    m_encoded = false;
    std::vector<qint64>().swap(m_numbers);
    std::vector<TSpan>().swap(m_spans);
    m_bytes = QByteArray();
}

int TRowKeys::Count() const
{
    return int(m_encoded ? m_spans.size() : m_numbers.size());
}

qint64 TRowKeys::Bytes() const
{
    return qint64(m_numbers.capacity() * sizeof(qint64) + m_spans.capacity() * sizeof(TSpan)) + m_bytes.capacity();
}

void TRowKeys::toEncoded()
{
    m_spans.reserve(m_numbers.size() + 1);
    for (const qint64 number : m_numbers)
        m_spans.push_back(encode(QVariant(number)));
    std::vector<qint64>().swap(m_numbers);
    m_encoded = true;
}

TRowKeys::TSpan TRowKeys::encode(const QVariant &key)
{
    const qsizetype offset = m_bytes.size();
    switch (key.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        m_bytes.append(TagInteger);
        appendRaw(m_bytes, qint64(key.toLongLong()));
        break;
    case QMetaType::Double:
        m_bytes.append(TagFloat);
        appendRaw(m_bytes, key.toDouble());
        break;
    case QMetaType::Bool:
        m_bytes.append(TagBool);
        m_bytes.append(key.toBool() ? '1' : '0');
        break;
    case QMetaType::QByteArray:
        m_bytes.append(TagBytes);
        m_bytes.append(key.toByteArray());
        break;
    default:
        m_bytes.append(TagText);
        m_bytes.append(key.toString().toUtf8());
        break;
    }
    if (m_bytes.size() > qsizetype(std::numeric_limits<quint32>::max()))
        throw Exception(QStringLiteral("The keys of the grid's rows take more than 4 GB."));
    return TSpan{quint32(offset), quint32(m_bytes.size() - offset)};
}

void TRowKeys::Append(const QVariant &key)
{
    if (!m_encoded && isWholeNumber(key)) {
        m_numbers.push_back(key.toLongLong());
        return;
    }
    if (!m_encoded)
        toEncoded();
    m_spans.push_back(encode(key));
}

void TRowKeys::Set(int row, const QVariant &key)
{
    if (row < 0 || row >= Count())
        return;
    if (!m_encoded && isWholeNumber(key)) {
        m_numbers[size_t(row)] = key.toLongLong();
        return;
    }
    if (!m_encoded)
        toEncoded();
    // The old bytes stay unused: an edited key is rare.
    m_spans[size_t(row)] = encode(key);
}

QVariant TRowKeys::At(int row) const
{
    if (row < 0 || row >= Count())
        return QVariant();
    if (!m_encoded)
        return QVariant(qint64(m_numbers[size_t(row)]));
    const TSpan span = m_spans[size_t(row)];
    const char *data = m_bytes.constData() + span.Offset;
    const qsizetype size = qsizetype(span.Size) - 1;
    switch (data[0]) {
    case TagInteger:
        return QVariant(qint64(readRaw<qint64>(data + 1)));
    case TagFloat:
        return QVariant(readRaw<double>(data + 1));
    case TagBool:
        return QVariant(data[1] == '1');
    case TagBytes:
        return QVariant(QByteArray(data + 1, size));
    default:
        return QVariant(QString::fromUtf8(data + 1, size));
    }
}

// ---------------------------------------------------------------------------
// TQueryPages

TQueryPages::TQueryPages(int pageRows, int maxPages)
    : m_pageRows(std::max(pageRows, 1)), m_maxPages(std::max(maxPages, 2))
{
}

TQueryPages::~TQueryPages() = default;

void TQueryPages::Open(TUniQuery *query, int rowCount, TReadValue readValue)
{
    Close();
    if (!query || !query->Active())
        return;
    if (!query->UniDirectional())
        throw Exception(QStringLiteral("The grid's query must only step forward."));
    m_query = query;
    m_readValue = std::move(readValue);
    m_columns = query->FieldCount();
    m_count = rowCount;
    m_next = 0;
    m_atEnd = query->Eof();
}

void TQueryPages::SetKey(int keyColumn, const QString &keySql)
{
    if (!m_query || m_next > 0 || keyColumn < 0 || keyColumn >= m_columns)
        return;
    m_keyColumn = keyColumn;
    m_keySql = keySql;
}

void TQueryPages::Close()
{
    const bool held = m_pageReads > 0 || m_keys.Count() > 0;
    m_query = nullptr;
    m_readValue = nullptr;
    m_columns = 0;
    m_count = -1;
    m_next = 0;
    m_atEnd = true;
    m_keyColumn = -1;
    m_keySql.clear();
    m_keys.Clear();
    m_keyQuery.reset();
    m_again.reset();
    m_againNext = 0;
    // Swapped with an empty map: clear() would keep the buckets.
    std::unordered_map<int, TPage>().swap(m_pages);
    m_pageReads = 0;
    if (held)
        giveBackFreeMemory();
}

int TQueryPages::RowCount() const
{
    if (!m_query)
        return 0;
    return m_count >= 0 ? m_count : m_next;
}

bool TQueryPages::AllRead() const
{
    return !m_query || m_count >= 0 || m_atEnd;
}

int TQueryPages::ReadMore()
{
    if (AllRead())
        return 0;
    const int before = m_next;
    readForward(m_next / m_pageRows);
    return m_next - before;
}

const TQueryPages::TRow *TQueryPages::Row(int row)
{
    if (!m_query || row < 0 || row >= RowCount())
        return nullptr;
    const int page = row / m_pageRows;
    auto found = m_pages.find(page);
    TPage *held = nullptr;
    if (found != m_pages.end()) {
        held = &found->second;
        held->Used = ++m_clock;
    } else {
        const int start = page * m_pageRows;
        if (!m_atEnd && start >= m_next)
            readForward(page);
        else if (start >= m_next)
            insert(page, {});  // counted, but the query ran out before
        else if (Keyed())
            readByKey(page);
        else
            readAgain(page);
        held = &m_pages.at(page);
    }
    const size_t at = size_t(row % m_pageRows);
    return at < held->Rows.size() ? &held->Rows[at] : nullptr;
}

void TQueryPages::SetValue(int row, int column, const QVariant &value)
{
    if (!m_query || row < 0)
        return;
    auto found = m_pages.find(row / m_pageRows);
    if (found != m_pages.end()) {
        std::vector<TRow> &rows = found->second.Rows;
        const size_t at = size_t(row % m_pageRows);
        if (at < rows.size() && column >= 0 && size_t(column) < rows[at].size())
            rows[at][size_t(column)] = value;
    }
    if (Keyed() && column == m_keyColumn && !value.isNull())
        m_keys.Set(row, value);
}

TQueryPages::TPage &TQueryPages::insert(int page, std::vector<TRow> rows)
{
    m_pages.erase(page);
    while (int(m_pages.size()) >= m_maxPages)
        evict();
    TPage &held = m_pages[page];
    held.Rows = std::move(rows);
    held.Used = ++m_clock;
    return held;
}

void TQueryPages::evict()
{
    auto oldest = m_pages.begin();
    for (auto i = m_pages.begin(); i != m_pages.end(); ++i)
        if (i->second.Used < oldest->second.Used)
            oldest = i;
    if (oldest != m_pages.end())
        m_pages.erase(oldest);
}

TQueryPages::TRow TQueryPages::readRow(const TUniQuery &query) const
{
    TRow row;
    row.reserve(size_t(m_columns));
    for (int c = 0; c < m_columns; ++c)
        row.push_back(m_readValue(query, c));
    return row;
}

void TQueryPages::stepForward()
{
    if (Keyed()) {
        const QVariant key = m_query->FieldValue(m_keyColumn);
        if (key.isNull()) {
            // A row that its key cannot find again: every page is read
            // again by running the select from here on.
            m_keyColumn = -1;
            m_keys.Clear();
            m_keyQuery.reset();
        } else {
            m_keys.Append(key);
        }
    }
    m_query->Next();
    ++m_next;
    m_atEnd = m_query->Eof();
}

void TQueryPages::readForward(int page)
{
    const int start = page * m_pageRows;
    while (!m_atEnd && m_next < start)
        stepForward();
    std::vector<TRow> rows;
    rows.reserve(size_t(m_pageRows));
    while (!m_atEnd && int(rows.size()) < m_pageRows) {
        rows.push_back(readRow(*m_query));
        stepForward();
    }
    ++m_pageReads;
    insert(page, std::move(rows));
}

void TQueryPages::readByKey(int page)
{
    if (!m_keyQuery) {
        m_keyQuery = std::make_unique<TUniQuery>(m_query->Connection());
        m_keyQuery->SetUniDirectional(true);
        m_keyQuery->Options().TrimFixedChar = m_query->Options().TrimFixedChar;
        m_keyQuery->SetSQL(m_keySql);
    }
    const int start = page * m_pageRows;
    const int end = std::min(start + m_pageRows, m_next);
    std::vector<TRow> rows;
    rows.reserve(size_t(end - start));
    TParam *key = m_keyQuery->ParamByName(KeyParam);
    for (int r = start; r < end; ++r) {
        key->SetValue(m_keys.At(r));
        m_keyQuery->Open();
        if (m_keyQuery->FieldCount() != m_columns) {
            m_keyQuery->Close();
            throw Exception(QStringLiteral("The rows of the grid cannot be read again: the table's columns "
                                           "changed. Run the query again."));
        }
        // A row deleted since shows empty.
        rows.push_back(m_keyQuery->Eof() ? TRow(size_t(m_columns)) : readRow(*m_keyQuery));
        m_keyQuery->Close();
    }
    ++m_pageReads;
    insert(page, std::move(rows));
}

void TQueryPages::openAgain()
{
    m_again.reset();
    auto again = std::make_unique<TUniQuery>(m_query->Connection());
    again->SetUniDirectional(true);
    again->Options().TrimFixedChar = m_query->Options().TrimFixedChar;
    again->SetSQL(m_query->SQL());
    for (int i = 0; i < m_query->Params().Count() && i < again->Params().Count(); ++i) {
        const TParam *from = m_query->Params().Items(i);
        TParam *to = again->Params().Items(i);
        to->SetDataType(from->DataType());
        to->SetValue(from->Value());
    }
    again->Open();
    if (again->FieldCount() != m_columns)
        throw Exception(QStringLiteral("The rows of the grid cannot be read again: the query's columns "
                                       "changed. Run the query again."));
    m_again = std::move(again);
    m_againNext = 0;
}

void TQueryPages::readAgain(int page)
{
    const int start = page * m_pageRows;
    int first = page;
    if (!m_again || m_againNext > start) {
        openAgain();
        // Going back: the pages before this one come in the same pass.
        first = std::max(0, page - m_maxPages / 2 + 1);
    }
    auto step = [this] {
        m_again->Next();
        ++m_againNext;
    };
    while (!m_again->Eof() && m_againNext < first * m_pageRows)
        step();
    for (int p = first; p <= page; ++p) {
        const bool held = p != page && m_pages.count(p) > 0;
        std::vector<TRow> rows;
        if (!held)
            rows.reserve(size_t(m_pageRows));
        for (int k = 0; k < m_pageRows && !m_again->Eof(); ++k) {
            if (!held)
                rows.push_back(readRow(*m_again));
            step();
        }
        if (!held) {
            ++m_pageReads;
            insert(p, std::move(rows));
        }
    }
}
