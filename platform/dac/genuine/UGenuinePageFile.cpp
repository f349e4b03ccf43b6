/*
 * Reads pages of a Jet/ACE file by number and follows the pointers between them to a table's
 * definition pages, its data pages and single rows. Methods that return a QString give "" on
 * success and a reason otherwise; the constructor and TablePages raise instead. TablePages goes
 * from the definition page to the row holding the usage map, then turns the map's bits into page
 * numbers. DefinitionPages, TablePages and readMapOfMaps share m_scratch, so whatever is needed
 * from one page must be taken out before the next is read into it.
 */
#include "platform/dac/genuine/UGenuinePageFile.h"

#include "platform/dac/genuine/UGenuineValues.h"
#include "platform/rtl/Exception.h"

#include <QFileInfo>

#include <unordered_set>

namespace dac {

namespace {

quint16 pageWord(const unsigned char *page, int at)
{
    return quint16(page[at] | page[at + 1] << 8);
}

// The cast keeps a page number with its top bit set from turning negative, so it still fails the
// check against m_pageCount as a large number.
quint32 pageLong(const unsigned char *page, int at)
{
    return quint32(ReadInt32(page + at));
}

}  // namespace

TGenuinePageFile::TGenuinePageFile(const QString &fileName, const TJetLayout &layout)
    : m_fileName(fileName), m_layout(layout), m_file(fileName), m_scratch(size_t(layout.PageSize))
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot read the genuine Access file '%1': %2").arg(fileName, m_file.errorString()));
    // A page cut short at the end is no page: its rows would read as zeros.
    m_pageCount = quint32(std::min<qint64>(m_file.size() / layout.PageSize, 0xffffffffLL));
}

QString TGenuinePageFile::Read(quint32 page, unsigned char *buffer)
{
    if (page >= m_pageCount)
        return QStringLiteral("page %1 lies beyond the end of the file, which holds %2 whole pages")
            .arg(page)
            .arg(m_pageCount);
    // Multiplied in 64 bits: page 1048576 of 4096 bytes begins at 4 GiB, which 32 bits cannot
    // hold. A short read counts as failed too, and may leave the buffer partly overwritten.
    const qint64 size = m_layout.PageSize;
    if (!m_file.seek(qint64(page) * size) || m_file.read(reinterpret_cast<char *>(buffer), size) != size)
        return QStringLiteral("page %1 cannot be read (%2)").arg(page).arg(m_file.errorString());
    return QString();
}

// Follows the chain until a next-page number of 0. The visited set bounds the walk: 5, 9, 5 ends
// with a reason at the second 5. After a failure, pages still holds those accepted before it.
QString TGenuinePageFile::DefinitionPages(quint32 firstPage, std::vector<quint32> &pages)
{
    pages.clear();
    if (firstPage == 0)
        return QStringLiteral("its definition is said to be on page 0, the file's header");
    std::unordered_set<quint32> visited;
    for (quint32 page = firstPage; page != 0;) {
        if (!visited.insert(page).second)
            return QStringLiteral("the pages of its definition come back to page %1").arg(page);
        const QString why = Read(page, m_scratch.data());
        if (!why.isEmpty())
            return QStringLiteral("its definition goes on on page %1, but %2").arg(page).arg(why);
        if (m_scratch[0] != kJetDefinitionPage)
            return QStringLiteral("its definition goes on on page %1, which is no table definition page (kind %2)")
                .arg(page)
                .arg(m_scratch[0]);
        pages.push_back(page);
        // The link is taken after the kind check, as these four bytes are a next-page number just
        // on a definition page.
        page = pageLong(m_scratch.data(), 4);
    }
    return QString();
}

QString TGenuinePageFile::RowCount(const unsigned char *page, int &rows) const
{
    rows = pageWord(page, m_layout.RowCountOffset);
    // With the default layout (4096 - 12 - 2) / 2 = 2041 rows. The limit also keeps the row table
    // inside the page, so FindRow can read the entry of a counted row without a further check.
    const int most = (m_layout.PageSize - m_layout.RowCountOffset - 2) / 2;
    if (rows > most)
        return QStringLiteral("it counts %1 rows, more than a page can hold").arg(rows);
    return QString();
}

// Splits the row's table entry into flags and start. For 0x4FF0 the flags are 0x4000 and the start
// is 0x0FF0, byte 4080. A passed-over row returns "" with unchecked bounds, so callers must look
// at Flags before they use Start and End.
QString TGenuinePageFile::FindRow(const unsigned char *page, int row, TJetPageRow &out) const
{
    int rows = 0;
    QString why = RowCount(page, rows);
    if (!why.isEmpty())
        return why;
    if (row < 0 || row >= rows)
        return QStringLiteral("it holds no row %1 (it counts %2)").arg(row).arg(rows);
    const int tableAt = m_layout.RowCountOffset + 2;
    const unsigned raw = pageWord(page, tableAt + 2 * row);
    out.Flags = raw & ~kJetRowOffsetMask;
    out.Start = int(raw & kJetRowOffsetMask);
    // Rows lie from the end of the page towards its row table: each ends
    // where the one before it begins.
    out.End = row == 0 ? m_layout.PageSize : int(pageWord(page, tableAt + 2 * (row - 1)) & kJetRowOffsetMask);
    if (out.Flags & kJetRowPassedOver)
        return QString();  // no bytes of a row: its offset need not hold
    // Start may equal End: an empty row is accepted here, and a caller that needs bytes must test
    // for it.
    if (out.Start < tableAt + 2 * rows || out.Start > out.End || out.End > m_layout.PageSize)
        return QStringLiteral("its row %1 lies outside the page (bytes %2 to %3)").arg(row).arg(out.Start).arg(out.End);
    return QString();
}

TJetTablePages TGenuinePageFile::TablePages(quint32 definitionPage)
{
    QString why = Read(definitionPage, m_scratch.data());
    if (!why.isEmpty())
        throw Exception(why);
    // The low byte is the row and the upper three are the page: 0x00000201 means row 1 of page 2.
    // It must be read before the map page replaces the definition page in m_scratch.
    const quint32 pointer = pageLong(m_scratch.data(), m_layout.UsageMapOffset);
    const quint32 mapPage = pointer >> 8;
    const int mapRow = int(pointer & 0xff);
    why = Read(mapPage, m_scratch.data());
    if (why.isEmpty() && m_scratch[0] != kJetDataPage)
        why = QStringLiteral("that page is no data page (kind %1)").arg(m_scratch[0]);
    TJetPageRow row;
    if (why.isEmpty())
        why = FindRow(m_scratch.data(), mapRow, row);
    if (why.isEmpty() && (row.Flags & kJetRowPassedOver))
        why = QStringLiteral("that row is deleted");
    // The map's first byte tells its kind, so an empty row must be refused before map[0] is read.
    if (why.isEmpty() && row.End == row.Start)
        why = QStringLiteral("that row is empty");
    if (!why.isEmpty())
        throw Exception(QStringLiteral("its list of pages (row %1 of page %2) cannot be read: %3").arg(mapRow).arg(mapPage).arg(why));
    // The map's own bytes: reading the map pages it names reuses the buffer.
    const std::vector<unsigned char> map(m_scratch.begin() + row.Start, m_scratch.begin() + row.End);
    TJetTablePages out;
    // Kind 0 holds the first page number in bytes 1 to 4 and the bits from byte 5; with exactly 5
    // bytes it lists no pages. Kind 1 holds the numbers of further map pages.
    if (map[0] == 0 && map.size() >= 5)
        addMapBits(map.data() + 5, map.size() - 5, pageLong(map.data(), 1), out);
    else if (map[0] == 1)
        readMapOfMaps(map.data() + 1, map.size() - 1, out);
    else
        throw Exception(QStringLiteral("its list of pages (row %1 of page %2) is of a kind this reader does not know (%3)")
                            .arg(mapRow)
                            .arg(mapPage)
                            .arg(map[0]));
    return out;
}

// Bit b of byte i stands for page firstPage + 8 * i + b: from page 100, a byte 2 of 0x05 lists
// pages 116 and 118. The results add to out, so several maps can fill one list.
void TGenuinePageFile::addMapBits(const unsigned char *bits, size_t size, quint64 firstPage, TJetTablePages &out) const
{
    for (size_t i = 0; i < size; ++i) {
        if (!bits[i])
            continue;
        for (int b = 0; b < 8; ++b) {
            if (!(bits[i] & (1 << b)))
                continue;
            // Summed in 64 bits, since a first page near the 32-bit limit would otherwise wrap
            // round to a low page that the file does hold.
            const quint64 page = firstPage + i * 8 + unsigned(b);
            if (page < m_pageCount) {
                out.Pages.push_back(quint32(page));
            } else {
                if (out.BeyondEnd == 0)
                    out.FirstBeyondEnd = quint32(std::min<quint64>(page, 0xffffffffULL));
                ++out.BeyondEnd;
            }
        }
    }
}

void TGenuinePageFile::readMapOfMaps(const unsigned char *entries, size_t size, TJetTablePages &out)
{
    // Each map page covers the pages from its place in the list times the
    // bits it holds (the page's first four bytes are its header).
    const quint64 perMap = quint64(m_layout.PageSize - 4) * 8;
    std::unordered_set<quint32> visited;
    for (size_t i = 0; i + 4 <= size; i += 4) {
        const quint32 mapPage = pageLong(entries, int(i));
        // An empty entry still takes its place in the list: the entries after it keep their page
        // ranges, because these come from i and not from a count of maps read.
        if (mapPage == 0)
            continue;
        QString why;
        if (!visited.insert(mapPage).second)
            why = QStringLiteral("its map page %1 is listed twice").arg(mapPage);
        if (why.isEmpty())
            why = Read(mapPage, m_scratch.data());
        if (why.isEmpty() && m_scratch[0] != kJetUsageMapPage)
            why = QStringLiteral("its map page %1 is no usage map page (kind %2)").arg(mapPage).arg(m_scratch[0]);
        if (!why.isEmpty()) {
            // A bad map page costs its own range and the others are still read. With 4096-byte
            // pages a map covers 4092 * 8 = 32736 pages, so the third entry's range starts at page
            // 65472.
            out.Faults << QStringLiteral("the data pages from page %1 on that its map page %2 lists are lost: %3")
                              .arg(quint64(i / 4) * perMap)
                              .arg(mapPage)
                              .arg(why);
            continue;
        }
        addMapBits(m_scratch.data() + 4, size_t(m_layout.PageSize - 4), quint64(i / 4) * perMap, out);
    }
}

}  // namespace dac
