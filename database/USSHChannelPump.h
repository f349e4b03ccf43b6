// Moves the bytes of one forwarded connection between a non-blocking socket
// and an SSH channel, without waiting on either: what one side gave and the
// other has not yet taken is held, up to a cap per direction, and each end
// is closed for writing once the other has said it is done. The tunnel's
// local side uses it, and so does the test server's far side, which is the
// same forward seen from the other end.
#pragma once

#include <QByteArray>

#include <libssh/libssh.h>

struct TChannelPump
{
    int fd = -1;
    ssh_channel channel = nullptr;
    bool socketEof = false;    // the socket's peer has stopped sending
    bool eofSent = false;      // and the channel has been told so
    bool shutdownSent = false; // the socket has been told the channel is done
    QByteArray toChannel;
    QByteArray toSocket;
};

enum class TPumpOutcome
{
    Idle,  // nothing could move: the caller may wait
    Moved, // something moved: the caller looks again before it waits
    Over,  // both sides are done, or one failed: the caller releases both
};

// One pass. socketReadable says the socket's poll reported input, a hang-up
// or an error; without it the socket is not read.
TPumpOutcome PumpChannel(TChannelPump &pump, bool socketReadable);

// What the socket should be polled for: input while there is room for it,
// output while bytes wait for it.
short PumpSocketEvents(const TChannelPump &pump);
