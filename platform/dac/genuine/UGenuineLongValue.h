// Memo and OLE values of genuine Jet/ACE files. A row keeps a 12-byte head
// for each: the value's length and where the value lies, in the row itself
// after the head, in one row of a long-value page, or in a chain of such
// rows, each beginning with the position of the next. Every page the value
// leads to must be a long-value page the file holds, a chain must not come
// back to a row it passed, and the bytes must come out exactly as long as
// the head states; otherwise the value cannot be read, and the reason says
// why, for the error of its row.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace dac {

class TGenuinePageFile;

class TGenuineLongValueReader
{
public:
    explicit TGenuineLongValueReader(TGenuinePageFile &pages);  // borrowed

    // The value whose head (and, kept in the row, its bytes) the field's
    // bytes hold, into out: "" when it was read, or why it cannot be.
    QString Read(const unsigned char *field, size_t size, std::string &out);

private:
    QString loadRow(quint32 pointer, const unsigned char *&data, size_t &size);
    QString readChain(quint32 pointer, size_t length, std::string &out);

    TGenuinePageFile &m_pages;
    std::vector<unsigned char> m_page;
    quint32 m_loaded = 0;
    bool m_hasPage = false;
};

}  // namespace dac
