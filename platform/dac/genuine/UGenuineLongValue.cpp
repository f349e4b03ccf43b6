/*
 * Turns the field a row holds for a memo or OLE value into the value's bytes, which lie in the
 * field itself, in one row of a long-value page, or in a chain of such rows. Read picks the case
 * from the head's top two bits, and both cases outside the field fetch their rows through loadRow,
 * which keeps the last page loaded. Failures come back as text, with "" for success, and a value
 * whose size differs from its stated length is refused.
 */
#include "platform/dac/genuine/UGenuineLongValue.h"

#include "platform/dac/genuine/UGenuinePageFile.h"
#include "platform/dac/genuine/UGenuineValues.h"

#include <cstring>
#include <unordered_set>

namespace dac {

namespace {

// The head: the length in the low 30 bits, and where the bytes are.
constexpr size_t kLongValueHead = 12;
constexpr quint32 kLongValueInRow = 0x80000000u;
constexpr quint32 kLongValueInOneRow = 0x40000000u;
constexpr quint32 kLongValueLength = 0x3fffffffu;

QString lengthMismatch(size_t found, size_t stated)
{
    return QStringLiteral("it comes out %1 bytes long where its row states %2").arg(found).arg(stated);
}

}  // namespace

TGenuineLongValueReader::TGenuineLongValueReader(TGenuinePageFile &pages)
    : m_pages(pages), m_page(size_t(pages.PageSize()))
{
}

// An empty field succeeds with out empty. After a failure out may hold the part of a chain read so
// far, so the result must be tested before out is used.
QString TGenuineLongValueReader::Read(const unsigned char *field, size_t size, std::string &out)
{
    out.clear();
    if (size == 0)
        return QString();
    if (size < kLongValueHead)
        return QStringLiteral("its field holds %1 bytes, fewer than the head of a long value").arg(size);
    const quint32 head = quint32(ReadInt32(field));
    const size_t length = head & kLongValueLength;
    const quint32 pointer = quint32(ReadInt32(field + 4));
    if (head & kLongValueInRow) {
        // The bytes follow the head directly: a field of 20 bytes must state a length of 8.
        if (length != size - kLongValueHead)
            return lengthMismatch(size - kLongValueHead, length);
        out.assign(reinterpret_cast<const char *>(field + kLongValueHead), length);
        return QString();
    }
    // A length the file cannot hold is no length: nothing is reserved for it.
    if (quint64(length) > quint64(m_pages.PageCount()) * quint64(m_pages.PageSize()))
        return QStringLiteral("its row states %1 bytes, more than the whole file holds").arg(length);
    if (head & kLongValueInOneRow) {
        const unsigned char *data = nullptr;
        size_t n = 0;
        const QString why = loadRow(pointer, data, n);
        if (!why.isEmpty())
            return why;
        if (n != length)
            return lengthMismatch(n, length);
        out.assign(reinterpret_cast<const char *>(data), n);
        return QString();
    }
    return readChain(pointer, length, out);
}

// Each row starts with the 4-byte pointer to the next, and 0 ends the chain. Rows of 8 and 10
// bytes thus give 4 + 6 = 10 bytes of value.
QString TGenuineLongValueReader::readChain(quint32 pointer, size_t length, std::string &out)
{
    out.reserve(length);
    std::unordered_set<quint32> visited;
    while (pointer != 0) {
        if (!visited.insert(pointer).second)
            return QStringLiteral("its chain of long-value rows comes back to row %1 of page %2")
                .arg(pointer & 0xff)
                .arg(pointer >> 8);
        const unsigned char *data = nullptr;
        size_t n = 0;
        const QString why = loadRow(pointer, data, n);
        if (!why.isEmpty())
            return why;
        // Must precede the subtraction below, since n - 4 is unsigned and would wrap round.
        if (n < 4)
            return QStringLiteral("row %1 of its long-value page %2 is too short to go on with the chain")
                .arg(pointer & 0xff)
                .arg(pointer >> 8);
        if (out.size() + (n - 4) > length)
            return QStringLiteral("it comes out longer than the %1 bytes its row states").arg(length);
        const quint32 next = quint32(ReadInt32(data));
        out.append(reinterpret_cast<const char *>(data + 4), n - 4);
        pointer = next;
    }
    if (out.size() != length)
        return lengthMismatch(out.size(), length);
    return QString();
}

// The low 8 bits of a pointer are the row, the rest the page: 0x12303 is row 3 of page 291. On
// success data points into m_page, so it holds only until another page is loaded.
QString TGenuineLongValueReader::loadRow(quint32 pointer, const unsigned char *&data, size_t &size)
{
    const quint32 page = pointer >> 8;
    const int row = int(pointer & 0xff);
    if (!m_hasPage || m_loaded != page) {
        // Cleared before the buffer is overwritten, so that a failed read or check cannot leave
        // the old page number vouching for other bytes.
        m_hasPage = false;
        const QString why = m_pages.Read(page, m_page.data());
        if (!why.isEmpty())
            return QStringLiteral("its long-value %1").arg(why);
        // A long-value page has the head of a data page with "LVAL" where a
        // data page names its table.
        if (m_page[0] != kJetDataPage || std::memcmp(m_page.data() + 4, "LVAL", 4) != 0)
            return QStringLiteral("page %1 that it leads to is no long-value page (kind %2)").arg(page).arg(m_page[0]);
        m_loaded = page;
        m_hasPage = true;
    }
    TJetPageRow r;
    const QString why = m_pages.FindRow(m_page.data(), row, r);
    if (!why.isEmpty())
        return QStringLiteral("its long-value page %1: %2").arg(page).arg(why);
    if (r.Flags & kJetRowPassedOver)
        return QStringLiteral("row %1 of its long-value page %2 is deleted").arg(row).arg(page);
    data = m_page.data() + r.Start;
    size = size_t(r.End - r.Start);
    return QString();
}

}  // namespace dac
