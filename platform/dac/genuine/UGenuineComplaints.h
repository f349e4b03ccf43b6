// What MDB Tools says while it reads a genuine file. The library prints its
// complaints ("error: reading page 99 failed.", "Unrecognized format.", a
// dump of the page it could not make sense of) with printf and fprintf
// straight to the process's standard output and error, not through glib's
// print handlers, so while one of its calls runs the two stream pointers of
// the C library point at a memory stream instead, and what was printed there
// is taken as text: for the log or for the error of the row being read,
// never for the user's terminal.
#pragma once

#include <QString>

namespace dac {

// A scope in which whatever MDB Tools prints is kept. Scopes serialise the
// library's calls across threads (the streams are process-wide) and may
// nest; only the outermost one swaps the streams.
class TGenuineComplaints
{
public:
    TGenuineComplaints();
    ~TGenuineComplaints();
    TGenuineComplaints(const TGenuineComplaints &) = delete;
    TGenuineComplaints &operator=(const TGenuineComplaints &) = delete;

    // What was printed since the scope began or since the last Take, as
    // trimmed lines joined by "; " and cut after a few lines (a page dump is
    // hundreds); "" when nothing was printed.
    QString Take();

private:
    long m_mark = 0;  // where this scope's text begins in the memory stream
};

}  // namespace dac
