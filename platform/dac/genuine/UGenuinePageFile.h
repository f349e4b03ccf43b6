// The pages of a genuine Jet/ACE file as this reader takes them. Jet pages
// carry no checksum and point at each other (a table definition continues on
// another page, a usage map lists a table's pages, a long value goes on in
// the row another page holds), so nothing a page says is taken on its word:
// every page number is checked against the whole pages the file holds, every
// page's kind byte against what the pointer promised, every row against the
// page's bounds, and every chain against the pages it already visited. What
// does not hold is a reason, for the error of the row, page or table that
// needed it, never a loop or a read beyond the file.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

namespace dac {

// Where the file's format keeps what this reader follows; taken from MDB
// Tools' constants of the file's version.
struct TJetLayout
{
    int PageSize = 4096;
    int RowCountOffset = 12;     // a data page's row count; its row table follows
    int UsageMapOffset = 55;     // a table definition's pointer to its usage map
};

// Page kinds: the first byte of each page.
enum : unsigned char {
    kJetDataPage = 0x01,
    kJetDefinitionPage = 0x02,
    kJetUsageMapPage = 0x05,
};

// Row-table flags: a row that holds only a pointer to the row's real place
// (or, together with the other flag, a deleted row) is passed over when the
// pages are read in order.
constexpr unsigned kJetRowOffsetMask = 0x1fff;
constexpr unsigned kJetRowPassedOver = 0x4000;

// One row of a page: its bytes [Start, End) and its row-table flags.
struct TJetPageRow
{
    int Start = 0;
    int End = 0;
    unsigned Flags = 0;
};

// The data pages a table's usage map lists: those the file holds, in page
// order, and those beyond its end, counted (a cut file).
struct TJetTablePages
{
    std::vector<quint32> Pages;
    quint32 BeyondEnd = 0;
    quint32 FirstBeyondEnd = 0;
    // Map pages that cannot be read: the data pages they list are lost.
    QStringList Faults;
};

class TGenuinePageFile
{
public:
    // Opens the file for reading; raises with a message naming it.
    TGenuinePageFile(const QString &fileName, const TJetLayout &layout);

    const TJetLayout &Layout() const { return m_layout; }
    int PageSize() const { return m_layout.PageSize; }
    // The whole pages the file held when it was opened.
    quint32 PageCount() const { return m_pageCount; }

    // Reads the page into buffer (PageSize() bytes): "" when it was read, or
    // why not (beyond the end of the file, a failed read).
    QString Read(quint32 page, unsigned char *buffer);

    // The pages of the table definition that starts at firstPage, checked to
    // be definition pages of the file, each once. "" or why not.
    QString DefinitionPages(quint32 firstPage, std::vector<quint32> &pages);

    // The data pages of the table defined at definitionPage, from its usage
    // map; raises Exception(reason) when the map itself cannot be read (the
    // caller names the table and the file).
    TJetTablePages TablePages(quint32 definitionPage);

    // The row count of a data or long-value page, and the bounds of one of
    // its rows: "" or why the page or row cannot be taken.
    QString RowCount(const unsigned char *page, int &rows) const;
    QString FindRow(const unsigned char *page, int row, TJetPageRow &out) const;

private:
    void addMapBits(const unsigned char *bits, size_t size, quint64 firstPage, TJetTablePages &out) const;
    void readMapOfMaps(const unsigned char *entries, size_t size, TJetTablePages &out);

    QString m_fileName;
    TJetLayout m_layout;
    QFile m_file;
    quint32 m_pageCount = 0;
    std::vector<unsigned char> m_scratch;
};

}  // namespace dac
