/*
 * Carries bytes both ways between a socket and an SSH channel through the two buffers of
 * TChannelPump. A pass serves socket to channel first, then channel to socket, and reports whether
 * anything moved. The caller polls for what PumpSocketEvents asks and hands the result to
 * PumpChannel. An end of data is passed on only after the buffer before it has drained.
 */
#if __has_include(<libssh/libssh.h>)

#include "database/USSHChannelPump.h"

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <sys/socket.h>

namespace {

constexpr qsizetype BufferCap = 256 * 1024;

bool Transient(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

} // namespace

short PumpSocketEvents(const TChannelPump &pump)
{
    short events = 0;
    if (!pump.socketEof && pump.toChannel.size() < BufferCap)
        events |= POLLIN;
    if (!pump.toSocket.isEmpty())
        events |= POLLOUT;
    return events;
}

TPumpOutcome PumpChannel(TChannelPump &f, bool socketReadable)
{
    bool progress = false;

    // Socket to channel.
    if (!f.socketEof && f.toChannel.size() < BufferCap && socketReadable) {
        char buf[16384];
        const ssize_t n = ::recv(f.fd, buf, sizeof buf, 0);
        if (n > 0) {
            f.toChannel.append(buf, n);
            // A hard error is treated like the peer's orderly end, so bytes already buffered still
            // go to the channel.
            progress = true;
        } else if (n == 0 || !Transient(errno)) {
            f.socketEof = true;
            progress = true;
        }
    }
    if (!f.toChannel.isEmpty()) {
        const uint32_t window = ssh_channel_window_size(f.channel);
        if (window > 0) {
            // Offers no more than the far end's window accepts now; the rest waits in toChannel.
            const uint32_t count = uint32_t(std::min<qsizetype>(f.toChannel.size(), window));
            const int w = ssh_channel_write(f.channel, f.toChannel.constData(), count);
            if (w == SSH_ERROR)
                return TPumpOutcome::Over;
            if (w > 0) {
                f.toChannel.remove(0, w);
                progress = true;
            }
        }
    }
    if (f.socketEof && f.toChannel.isEmpty() && !f.eofSent) {
        ssh_channel_send_eof(f.channel);
        f.eofSent = true;
        progress = true;
    }

    // Channel to socket.
    while (f.toSocket.size() < BufferCap) {
        char buf[16384];
        // With 262000 bytes held, 262144 - 262000 = 144 are asked for. The socket read above has
        // no such limit and can pass the cap by up to 16383 bytes.
        const uint32_t room = uint32_t(std::min<qsizetype>(sizeof buf, BufferCap - f.toSocket.size()));
        const int n = ssh_channel_read_nonblocking(f.channel, buf, room, 0);
        if (n > 0) {
            f.toSocket.append(buf, n);
            progress = true;
            continue;
        }
        if (n == SSH_ERROR)
            return TPumpOutcome::Over;
        break;
    }
    if (!f.toSocket.isEmpty()) {
        // Without MSG_NOSIGNAL a client that has gone away would raise SIGPIPE, which by default
        // ends the process.
        const ssize_t s = ::send(f.fd, f.toSocket.constData(), size_t(f.toSocket.size()), MSG_NOSIGNAL);
        if (s > 0) {
            f.toSocket.remove(0, s);
            progress = true;
        } else if (s < 0 && !Transient(errno)) {
            return TPumpOutcome::Over;
        }
    }
    const bool remoteEof = ssh_channel_is_eof(f.channel) || ssh_channel_is_closed(f.channel);
    if (remoteEof && f.toSocket.isEmpty() && !f.shutdownSent) {
        ::shutdown(f.fd, SHUT_WR);
        f.shutdownSent = true;
        progress = true;
    }
    // One finished direction is not enough, since a half-closed connection may still carry data
    // the other way.
    if (f.shutdownSent && (f.eofSent || ssh_channel_is_closed(f.channel)))
        return TPumpOutcome::Over;
    return progress ? TPumpOutcome::Moved : TPumpOutcome::Idle;
}

#endif
