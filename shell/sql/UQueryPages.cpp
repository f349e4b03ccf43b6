/*
 * Keeps a bounded set of pages of a forward-only select and fetches a missing page in one of
 * several ways. Row looks in the page map first; on a miss readPage chooses between the kept keys,
 * stepping the grid's own query on, and a second query opened near the page. Rows from either
 * select run through takeRow and keepPage, which store values and keys together, while rows found
 * by key go straight to insert. A full map loses its least recently used page. Open must come
 * first, then SetKey, then reading; Close drops everything.
 */
#include "shell/sql/UQueryPages.h"

#include "platform/dac/Uni.h"
#include "platform/dac/Utf8Text.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

const QString KeyParam = QStringLiteral("key");

// Stepping a query costs more a row than the engine's passing rows by (it
// computes every column): a page up to half a cache further down is stepped
// to, anything further is read from its own row on.
int nearRows(int pageRows, int maxPages)
{
    // With 100 rows a page and 10 pages this is 500 rows; caches of five pages or fewer get two
    // pages' worth.
    return pageRows * std::max(maxPages / 2, 2);
}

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

// Copies instead of casting the pointer: a value starts one byte after its tag, so its address
// need not be aligned for T.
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
    FEncoded = false;
    std::vector<qint64>().swap(FNumbers);
    std::vector<TSpan>().swap(FSpans);
    FBytes = QByteArray();
}

void TRowKeys::Reserve(int count)
{
    if (FEncoded)
        FSpans.reserve(size_t(std::max(count, 0)));
    else
        FNumbers.reserve(size_t(std::max(count, 0)));
}

int TRowKeys::Count() const
{
    return int(FEncoded ? FSpans.size() : FNumbers.size());
}

qint64 TRowKeys::Bytes() const
{
    return qint64(FNumbers.capacity() * sizeof(qint64) + FSpans.capacity() * sizeof(TSpan)) + FBytes.capacity();
}

// Moves the whole numbers over in row order, so a row keeps its index. Only Clear leads back to
// the number form; the extra reserved place leaves room for a key appended next.
void TRowKeys::toEncoded()
{
    FSpans.reserve(FNumbers.size() + 1);
    for (const qint64 number : FNumbers)
        FSpans.push_back(encode(QVariant(number)));
    std::vector<qint64>().swap(FNumbers);
    FEncoded = true;
}

// Appends a tag byte and the value to FBytes and returns where they lie. The span covers the tag
// too: the text key ab takes 3 bytes, a whole number 9. At picks its decoding by the tag, so both
// switches must change together.
TRowKeys::TSpan TRowKeys::encode(const QVariant &key)
{
    const qsizetype offset = FBytes.size();
    switch (key.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        FBytes.append(TagInteger);
        appendRaw(FBytes, qint64(key.toLongLong()));
        break;
    case QMetaType::Double:
        FBytes.append(TagFloat);
        appendRaw(FBytes, key.toDouble());
        break;
    case QMetaType::Bool:
        FBytes.append(TagBool);
        FBytes.append(key.toBool() ? '1' : '0');
        break;
    case QMetaType::QByteArray:
        FBytes.append(TagBytes);
        FBytes.append(key.toByteArray());
        break;
    default:
        FBytes.append(TagText);
        FBytes.append(key.toString().toUtf8());
        break;
    }
    if (FBytes.size() > qsizetype(std::numeric_limits<quint32>::max()))
        throw Exception(QStringLiteral("The keys of the grid's rows take more than 4 GB."));
    return TSpan{quint32(offset), quint32(FBytes.size() - offset)};
}

// The first key that is not a whole number turns the entire list to the encoded form; whole
// numbers after that are encoded as well.
void TRowKeys::Append(const QVariant &key)
{
    if (!FEncoded && isWholeNumber(key)) {
        FNumbers.push_back(key.toLongLong());
        return;
    }
    if (!FEncoded)
        toEncoded();
    FSpans.push_back(encode(key));
}

void TRowKeys::Set(int row, const QVariant &key)
{
    if (row < 0 || row >= Count())
        return;
    if (!FEncoded && isWholeNumber(key)) {
        FNumbers[size_t(row)] = key.toLongLong();
        return;
    }
    if (!FEncoded)
        toEncoded();
    // The old bytes stay unused: an edited key is rare.
    FSpans[size_t(row)] = encode(key);
}

QVariant TRowKeys::At(int row) const
{
    if (row < 0 || row >= Count())
        return QVariant();
    if (!FEncoded)
        return QVariant(qint64(FNumbers[size_t(row)]));
    const TSpan span = FSpans[size_t(row)];
    const char *data = FBytes.constData() + span.Offset;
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
        return QVariant(dac::DecodeUtf8(data + 1, size));
    }
}

// ---------------------------------------------------------------------------
// TQueryPages

TQueryPages::TQueryPages(int pageRows, int maxPages)
    : FPageRows(std::max(pageRows, 1)), FMaxPages(std::max(maxPages, 2))
{
}

// Defined here, where TUniQuery is a complete type: the header only declares it, and the
// unique_ptr members need the full type to delete it.
TQueryPages::~TQueryPages() = default;

void TQueryPages::Open(TUniQuery *query, int rowCount, TReadValue readValue)
{
    Close();
    if (!query || !query->Active())
        return;
    if (!query->UniDirectional())
        throw Exception(QStringLiteral("The grid's query must only step forward."));
    FQuery = query;
    FReadValue = std::move(readValue);
    FColumns = query->FieldCount();
    FCount = rowCount;
    FNext = 0;
    FAtEnd = query->Eof();
}

void TQueryPages::SetKey(int keyColumn, const QString &keySql)
{
    // Ignored once rows were passed, since their pages would have no keys kept.
    if (!FQuery || FNext > 0 || keyColumn < 0 || keyColumn >= FColumns)
        return;
    FKeyColumn = keyColumn;
    FKeySql = keySql;
}

void TQueryPages::Close()
{
    const bool held = FPageReads > 0 || !FKeys.empty();
    FQuery = nullptr;
    FReadValue = nullptr;
    FColumns = 0;
    FCount = -1;
    FNext = 0;
    FAtEnd = true;
    FKeyColumn = -1;
    FKeySql.clear();
    // Swapped with empty maps: clear() would keep the buckets.
    std::unordered_map<int, TRowKeys>().swap(FKeys);
    FKeyQuery.reset();
    FAgain.reset();
    FAgainNext = 0;
    std::unordered_map<int, TPage>().swap(FPages);
    FPageReads = 0;
    if (held)
        giveBackFreeMemory();
}

int TQueryPages::RowCount() const
{
    if (!FQuery)
        return 0;
    // The count may be ahead of what was read: with a count of 5000 after one page, Row fetches
    // the rest on demand.
    return FCount >= 0 ? FCount : FNext;
}

bool TQueryPages::AllRead() const
{
    return !FQuery || FCount >= 0 || FAtEnd;
}

int TQueryPages::ReadMore()
{
    if (AllRead())
        return 0;
    const int before = FNext;
    // Without a count FNext stands at a page start until the end is reached: with 100 rows a page
    // and 200 passed, this reads page 2 and adds up to 100 rows.
    readForward(FNext / FPageRows);
    return FNext - before;
}

void TQueryPages::SetCount(int rowCount)
{
    if (FQuery && FCount < 0 && rowCount >= FNext)
        FCount = rowCount;
}

int TQueryPages::KeysHeld() const
{
    int count = 0;
    for (const auto &page : FKeys)
        count += page.second.Count();
    return count;
}

qint64 TQueryPages::KeyBytes() const
{
    qint64 bytes = 0;
    for (const auto &page : FKeys)
        bytes += page.second.Bytes();
    return bytes;
}

QVariant TQueryPages::KeyOf(int row) const
{
    const auto found = row >= 0 ? FKeys.find(row / FPageRows) : FKeys.end();
    return found != FKeys.end() ? found->second.At(row % FPageRows) : QVariant();
}

const TQueryPages::TRow *TQueryPages::Row(int row)
{
    if (!FQuery || row < 0 || row >= RowCount())
        return nullptr;
    const int page = row / FPageRows;
    auto found = FPages.find(page);
    TPage *held = nullptr;
    if (found != FPages.end()) {
        held = &found->second;
        held->Used = ++FClock;
    } else {
        readPage(page);
        // The page is there by now: the readers insert the wanted page last, and insert evicts
        // before it adds.
        held = &FPages.at(page);
    }
    const size_t at = size_t(row % FPageRows);
    return at < held->Rows.size() ? &held->Rows[at] : nullptr;
}

void TQueryPages::SetValue(int row, int column, const QVariant &value)
{
    if (!FQuery || row < 0)
        return;
    auto found = FPages.find(row / FPageRows);
    if (found != FPages.end()) {
        std::vector<TRow> &rows = found->second.Rows;
        const size_t at = size_t(row % FPageRows);
        if (at < rows.size() && column >= 0 && size_t(column) < rows[at].size())
            rows[at][size_t(column)] = value;
    }
    // The key is updated even when the page has left the cache, so that reading it again looks for
    // the new key. A null value leaves the old key in place.
    auto keys = FKeys.find(row / FPageRows);
    if (Keyed() && column == FKeyColumn && !value.isNull() && keys != FKeys.end())
        keys->second.Set(row % FPageRows, value);
}

TQueryPages::TPage &TQueryPages::insert(int page, std::vector<TRow> rows)
{
    // Dropping an older copy of the same page first keeps it from costing another page its place.
    FPages.erase(page);
    while (int(FPages.size()) >= FMaxPages)
        evict();
    TPage &held = FPages[page];
    held.Rows = std::move(rows);
    held.Used = ++FClock;
    return held;
}

void TQueryPages::evict()
{
    auto oldest = FPages.begin();
    for (auto i = FPages.begin(); i != FPages.end(); ++i)
        if (i->second.Used < oldest->second.Used)
            oldest = i;
    if (oldest != FPages.end())
        FPages.erase(oldest);
}

TQueryPages::TRow TQueryPages::readRow(const TUniQuery &query) const
{
    TRow row;
    row.reserve(size_t(FColumns));
    for (int c = 0; c < FColumns; ++c)
        row.push_back(FReadValue(query, c));
    return row;
}

void TQueryPages::takeRow(const TUniQuery &query, TPageRead &read)
{
    read.Rows.push_back(readRow(query));
    if (!Keyed())
        return;
    // Taken straight from the query, because FReadValue may keep another form of the value.
    const QVariant key = query.FieldValue(FKeyColumn);
    if (key.isNull()) {
        // A row that its key cannot find again: every page is read again
        // from its place in the select from here on.
        FKeyColumn = -1;
        std::unordered_map<int, TRowKeys>().swap(FKeys);
        FKeyQuery.reset();
        return;
    }
    read.Keys.Append(key);
}

void TQueryPages::keepPage(int page, TPageRead read)
{
    // Asked after the rows were taken: a null key in this very page has already ended key use, and
    // then no keys are stored.
    if (Keyed())
        FKeys[page] = std::move(read.Keys);
    ++FPageReads;
    insert(page, std::move(read.Rows));
}

// The order of the tests matters. Known keys come first, as they keep rows where they were shown.
// Next the open query is stepped on if the page lies ahead and near: with 100 rows a page, 10
// pages and FNext at 300, page 8 (row 800) is stepped to and page 9 is not. A page past the end is
// stored empty, and the rest is left to readAt.
void TQueryPages::readPage(int page)
{
    const int start = page * FPageRows;
    if (Keyed() && FKeys.count(page) > 0)
        readByKey(page);
    else if (!FAtEnd && start >= FNext && start - FNext <= nearRows(FPageRows, FMaxPages))
        readForward(page);
    else if (FAtEnd && start >= FNext)
        insert(page, {});  // counted, but the query ran out before
    else
        readAt(page);
}

void TQueryPages::readForward(int page)
{
    // Rows stepped over on the way are not kept; their pages lie behind the query afterwards and
    // come through readAt when asked for.
    const int start = page * FPageRows;
    auto step = [this] {
        FQuery->Next();
        // Raised with every step, so at the end it equals the number of rows in the select.
        ++FNext;
        FAtEnd = FQuery->Eof();
    };
    while (!FAtEnd && FNext < start)
        step();
    TPageRead read(FPageRows);
    while (!FAtEnd && int(read.Rows.size()) < FPageRows) {
        takeRow(*FQuery, read);
        step();
    }
    keepPage(page, std::move(read));
}

// Opens the key query once for each row, in the kept order. It uses readRow rather than takeRow,
// so the kept keys stay as they are. The query is built on first use and reused until it is
// dropped.
void TQueryPages::readByKey(int page)
{
    if (!FKeyQuery) {
        FKeyQuery = std::make_unique<TUniQuery>(FQuery->Connection());
        FKeyQuery->SetUniDirectional(true);
        FKeyQuery->Options().TrimFixedChar = FQuery->Options().TrimFixedChar;
        FKeyQuery->SetSQL(FKeySql);
    }
    const TRowKeys &keys = FKeys.at(page);
    std::vector<TRow> rows;
    rows.reserve(size_t(keys.Count()));
    TParam *key = FKeyQuery->ParamByName(KeyParam);
    for (int r = 0; r < keys.Count(); ++r) {
        key->SetValue(keys.At(r));
        FKeyQuery->Open();
        if (FKeyQuery->FieldCount() != FColumns) {
            FKeyQuery->Close();
            throw Exception(QStringLiteral("The rows of the grid cannot be read again: the table's columns "
                                           "changed. Run the query again."));
        }
        // A row deleted since shows empty.
        rows.push_back(FKeyQuery->Eof() ? TRow(size_t(FColumns)) : readRow(*FKeyQuery));
        FKeyQuery->Close();
    }
    ++FPageReads;
    insert(page, std::move(rows));
}

void TQueryPages::openAt(int row)
{
    if (!FAgain) {
        auto again = std::make_unique<TUniQuery>(FQuery->Connection());
        again->SetUniDirectional(true);
        again->Options().TrimFixedChar = FQuery->Options().TrimFixedChar;
        again->SetSQL(FQuery->SQL());
        for (int i = 0; i < FQuery->Params().Count() && i < again->Params().Count(); ++i) {
            const TParam *from = FQuery->Params().Items(i);
            TParam *to = again->Params().Items(i);
            to->SetDataType(from->DataType());
            to->SetValue(from->Value());
        }
        FAgain = std::move(again);
    }
    FAgainNext = row;
    // The grid query's count may have kept where its rows lie.
    FAgain->OpenAt(row, FQuery->RowIndex());
    if (FAgain->FieldCount() != FColumns) {
        FAgain.reset();
        throw Exception(QStringLiteral("The rows of the grid cannot be read again: the query's columns "
                                       "changed. Run the query again."));
    }
}

// Reads on from where the second query stands if the page lies close ahead, otherwise opens it
// anew. When the page below is held, the new pass begins earlier: for page 20 in a cache of 10
// pages it covers pages 16 to 20, with the wanted page last.
void TQueryPages::readAt(int page)
{
    const int start = page * FPageRows;
    int first = page;
    if (!FAgain || !FAgain->Active() || FAgainNext > start || start - FAgainNext > nearRows(FPageRows, FMaxPages)) {
        // Going back (the page after this one is held): the pages before
        // this one come in the same pass.
        if (FPages.count(page + 1) > 0)
            first = std::max(0, page - FMaxPages / 2 + 1);
        openAt(first * FPageRows);
    }
    auto step = [this] {
        FAgain->Next();
        ++FAgainNext;
    };
    while (!FAgain->Eof() && FAgainNext < first * FPageRows)
        step();
    for (int p = first; p <= page; ++p) {
        // A page before this one that is held, or whose rows are known by
        // their keys, stays as it is.
        const bool skip = p != page && (FPages.count(p) > 0 || (Keyed() && FKeys.count(p) > 0));
        TPageRead read(skip ? 0 : FPageRows);
        // A skipped page is still stepped through row by row, so that the next page starts at its
        // own first row.
        for (int k = 0; k < FPageRows && !FAgain->Eof(); ++k) {
            if (!skip)
                takeRow(*FAgain, read);
            step();
        }
        if (!skip)
            keepPage(p, std::move(read));
    }
}
