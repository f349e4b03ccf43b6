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
    FEncoded = false;
    std::vector<qint64>().swap(FNumbers);
    std::vector<TSpan>().swap(FSpans);
    FBytes = QByteArray();
}

int TRowKeys::Count() const
{
    return int(FEncoded ? FSpans.size() : FNumbers.size());
}

qint64 TRowKeys::Bytes() const
{
    return qint64(FNumbers.capacity() * sizeof(qint64) + FSpans.capacity() * sizeof(TSpan)) + FBytes.capacity();
}

void TRowKeys::toEncoded()
{
    FSpans.reserve(FNumbers.size() + 1);
    for (const qint64 number : FNumbers)
        FSpans.push_back(encode(QVariant(number)));
    std::vector<qint64>().swap(FNumbers);
    FEncoded = true;
}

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
        return QVariant(QString::fromUtf8(data + 1, size));
    }
}

// ---------------------------------------------------------------------------
// TQueryPages

TQueryPages::TQueryPages(int pageRows, int maxPages)
    : FPageRows(std::max(pageRows, 1)), FMaxPages(std::max(maxPages, 2))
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
    FQuery = query;
    FReadValue = std::move(readValue);
    FColumns = query->FieldCount();
    FCount = rowCount;
    FNext = 0;
    FAtEnd = query->Eof();
}

void TQueryPages::SetKey(int keyColumn, const QString &keySql)
{
    if (!FQuery || FNext > 0 || keyColumn < 0 || keyColumn >= FColumns)
        return;
    FKeyColumn = keyColumn;
    FKeySql = keySql;
}

void TQueryPages::Close()
{
    const bool held = FPageReads > 0 || FKeys.Count() > 0;
    FQuery = nullptr;
    FReadValue = nullptr;
    FColumns = 0;
    FCount = -1;
    FNext = 0;
    FAtEnd = true;
    FKeyColumn = -1;
    FKeySql.clear();
    FKeys.Clear();
    FKeyQuery.reset();
    FAgain.reset();
    FAgainNext = 0;
    // Swapped with an empty map: clear() would keep the buckets.
    std::unordered_map<int, TPage>().swap(FPages);
    FPageReads = 0;
    if (held)
        giveBackFreeMemory();
}

int TQueryPages::RowCount() const
{
    if (!FQuery)
        return 0;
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
    readForward(FNext / FPageRows);
    return FNext - before;
}

void TQueryPages::SetCount(int rowCount)
{
    if (FQuery && FCount < 0 && rowCount >= FNext)
        FCount = rowCount;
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
        const int start = page * FPageRows;
        if (!FAtEnd && start >= FNext)
            readForward(page);
        else if (start >= FNext)
            insert(page, {});  // counted, but the query ran out before
        else if (Keyed())
            readByKey(page);
        else
            readAgain(page);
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
    if (Keyed() && column == FKeyColumn && !value.isNull())
        FKeys.Set(row, value);
}

TQueryPages::TPage &TQueryPages::insert(int page, std::vector<TRow> rows)
{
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

void TQueryPages::stepForward()
{
    if (Keyed()) {
        const QVariant key = FQuery->FieldValue(FKeyColumn);
        if (key.isNull()) {
            // A row that its key cannot find again: every page is read
            // again by running the select from here on.
            FKeyColumn = -1;
            FKeys.Clear();
            FKeyQuery.reset();
        } else {
            FKeys.Append(key);
        }
    }
    FQuery->Next();
    ++FNext;
    FAtEnd = FQuery->Eof();
}

void TQueryPages::readForward(int page)
{
    const int start = page * FPageRows;
    while (!FAtEnd && FNext < start)
        stepForward();
    std::vector<TRow> rows;
    rows.reserve(size_t(FPageRows));
    while (!FAtEnd && int(rows.size()) < FPageRows) {
        rows.push_back(readRow(*FQuery));
        stepForward();
    }
    ++FPageReads;
    insert(page, std::move(rows));
}

void TQueryPages::readByKey(int page)
{
    if (!FKeyQuery) {
        FKeyQuery = std::make_unique<TUniQuery>(FQuery->Connection());
        FKeyQuery->SetUniDirectional(true);
        FKeyQuery->Options().TrimFixedChar = FQuery->Options().TrimFixedChar;
        FKeyQuery->SetSQL(FKeySql);
    }
    const int start = page * FPageRows;
    const int end = std::min(start + FPageRows, FNext);
    std::vector<TRow> rows;
    rows.reserve(size_t(end - start));
    TParam *key = FKeyQuery->ParamByName(KeyParam);
    for (int r = start; r < end; ++r) {
        key->SetValue(FKeys.At(r));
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

void TQueryPages::openAgain()
{
    FAgain.reset();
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
    again->Open();
    if (again->FieldCount() != FColumns)
        throw Exception(QStringLiteral("The rows of the grid cannot be read again: the query's columns "
                                       "changed. Run the query again."));
    FAgain = std::move(again);
    FAgainNext = 0;
}

void TQueryPages::readAgain(int page)
{
    const int start = page * FPageRows;
    int first = page;
    if (!FAgain || FAgainNext > start) {
        openAgain();
        // Going back: the pages before this one come in the same pass.
        first = std::max(0, page - FMaxPages / 2 + 1);
    }
    auto step = [this] {
        FAgain->Next();
        ++FAgainNext;
    };
    while (!FAgain->Eof() && FAgainNext < first * FPageRows)
        step();
    for (int p = first; p <= page; ++p) {
        const bool held = p != page && FPages.count(p) > 0;
        std::vector<TRow> rows;
        if (!held)
            rows.reserve(size_t(FPageRows));
        for (int k = 0; k < FPageRows && !FAgain->Eof(); ++k) {
            if (!held)
                rows.push_back(readRow(*FAgain));
            step();
        }
        if (!held) {
            ++FPageReads;
            insert(p, std::move(rows));
        }
    }
}
