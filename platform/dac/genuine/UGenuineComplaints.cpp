#include "platform/dac/genuine/UGenuineComplaints.h"

#include <QStringList>

#include <cstdio>
#include <mutex>

namespace dac {

namespace {

// The memory stream the library prints into, the streams it stands for while
// a scope is open, and how deep the scopes are nested. One for the process:
// so are the streams it replaces.
struct TComplaintStream
{
    std::recursive_mutex Lock;
    int Depth = 0;
    FILE *Memory = nullptr;
    char *Buffer = nullptr;
    size_t Size = 0;
    FILE *SavedOut = nullptr;
    FILE *SavedErr = nullptr;
};

TComplaintStream &complaintStream()
{
    static TComplaintStream s;
    return s;
}

// Lines of a complaint kept in a message: enough for what the library says,
// not for the page dump that may follow it.
constexpr int kLinesKept = 6;
constexpr int kCharactersKept = 600;

QString complaintText(const char *data, size_t size)
{
    QStringList lines;
    int dropped = 0;
    for (const QString &line : QString::fromUtf8(data, qsizetype(size)).split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.isEmpty())
            continue;
        if (lines.size() < kLinesKept)
            lines << t;
        else
            ++dropped;
    }
    QString text = lines.join(QStringLiteral("; "));
    if (text.size() > kCharactersKept) {
        text.truncate(kCharactersKept);
        text += QStringLiteral(" ...");
    } else if (dropped > 0) {
        text += QStringLiteral(" ... (%1 more lines)").arg(dropped);
    }
    return text;
}

}  // namespace

TGenuineComplaints::TGenuineComplaints()
{
    TComplaintStream &s = complaintStream();
    s.Lock.lock();
#if defined(__GLIBC__)
    if (s.Depth++ > 0) {
        std::fflush(s.Memory);
        m_mark = long(s.Size);
        return;
    }
    if (!s.Memory)
        s.Memory = open_memstream(&s.Buffer, &s.Size);
    if (!s.Memory)
        return;
    // The C library's standard streams are plain variables here, so they can
    // be pointed elsewhere for the length of the call and back again.
    s.SavedOut = stdout;
    s.SavedErr = stderr;
    stdout = s.Memory;
    stderr = s.Memory;
    m_mark = 0;
#endif
}

TGenuineComplaints::~TGenuineComplaints()
{
    TComplaintStream &s = complaintStream();
#if defined(__GLIBC__)
    if (--s.Depth == 0 && s.Memory) {
        std::fflush(s.Memory);
        stdout = s.SavedOut;
        stderr = s.SavedErr;
        // Written over by the next scope; the buffer keeps its size.
        std::fseek(s.Memory, 0, SEEK_SET);
        std::fflush(s.Memory);
    }
#endif
    s.Lock.unlock();
}

QString TGenuineComplaints::Take()
{
    TComplaintStream &s = complaintStream();
    if (!s.Memory)
        return QString();
    std::fflush(s.Memory);
    const long end = long(s.Size);
    if (end <= m_mark)
        return QString();
    const QString text = complaintText(s.Buffer + m_mark, size_t(end - m_mark));
    m_mark = end;
    return text;
}

}  // namespace dac
