/*
 * Runs an SSH server on loopback that takes password or key logins and forwards connections, and
 * an echo server to forward to. Start listens and begins an accept thread, which gives each
 * session a thread and a SessionState of its own. There libssh calls OnMessage while it handles
 * packets; new forwards wait in one list until the pump pass over the other is done. Mutexes guard
 * the recorded requests and the thread list. Both servers stop through an eventfd that is written
 * but never read, so it keeps waking all threads that poll it.
 */
#include "SshTestServer.h"

#include "database/USSHChannelPump.h"
#include "TunnelTestUtil.h"

#include <QFile>

#include <functional>

#include <libssh/server.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sshtest {

namespace {

// The destination a forward asks for, on loopback, read and written without
// blocking by the pump.
int ConnectLoopback(int port)
{
    const int fd = ConnectTo(port);
    // One session thread serves all forwards of its session, so a destination that is slow to read
    // or write must not block it. The flags already set are kept.
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    return fd;
}

// One forwarded connection seen from the server: the channel the client
// opened and the socket to the destination it asked for.
struct Forward : TChannelPump
{
    // Set once channel and socket are released. The entry stays until the pass is over, because
    // removing it at once would shift the indexes that match forwards to poll entries.
    bool dead = false;
};

// Lives on the stack of ServeSession and is reached from OnMessage through the userdata pointer,
// so callbacks may run only while that function does.
struct SessionState
{
    SshTestServer *server = nullptr;
    ssh_session session = nullptr;
    bool authenticated = false;
    std::vector<Forward> forwards;
    // Channels opened while packets are handled inside a pump call; taken
    // into forwards after the pass, so no reference into it goes stale.
    std::vector<Forward> opened;
    std::function<void(const ForwardRequest &)> record;
    std::function<bool(const QString &, const QString &)> passwordOk;
    std::function<bool(const QString &, ssh_key)> keyOk;
};

// Returning 0 says that the message was answered here; 1 leaves it to libssh, which sends its
// default refusal.
int OnMessage(ssh_session, ssh_message message, void *userdata)
{
    auto *state = static_cast<SessionState *>(userdata);
    const int type = ssh_message_type(message);
    if (type == SSH_REQUEST_AUTH) {
        const QString user = QString::fromUtf8(ssh_message_auth_user(message));
        const int method = ssh_message_subtype(message);
        if (method == SSH_AUTH_METHOD_PASSWORD &&
            state->passwordOk(user, QString::fromUtf8(ssh_message_auth_password(message)))) {
            state->authenticated = true;
            ssh_message_auth_reply_success(message, 0);
            return 0;
        }
        if (method == SSH_AUTH_METHOD_PUBLICKEY && state->keyOk(user, ssh_message_auth_pubkey(message))) {
            const auto keyState = ssh_message_auth_publickey_state(message);
            // A key login takes two messages. The client first offers the key without a signature
            // and is told that it would do; only the second message, with a signature that libssh
            // found valid, logs it in.
            if (keyState == SSH_PUBLICKEY_STATE_NONE) {
                ssh_message_auth_reply_pk_ok_simple(message);
                return 0;
            }
            if (keyState == SSH_PUBLICKEY_STATE_VALID) {
                state->authenticated = true;
                ssh_message_auth_reply_success(message, 0);
                return 0;
            }
        }
        // Tells a client that was turned down which methods it may try next; the 1 then lets
        // libssh send the refusal itself.
        ssh_message_auth_set_methods(message, SSH_AUTH_METHOD_PASSWORD | SSH_AUTH_METHOD_PUBLICKEY);
        return 1;
    }
    if (type == SSH_REQUEST_CHANNEL_OPEN && ssh_message_subtype(message) == SSH_CHANNEL_DIRECT_TCPIP &&
        state->authenticated) {
        ForwardRequest request;
        request.destinationHost = QString::fromUtf8(ssh_message_channel_request_open_destination(message));
        request.destinationPort = ssh_message_channel_request_open_destination_port(message);
        request.originatorHost = QString::fromUtf8(ssh_message_channel_request_open_originator(message));
        // Recorded before connecting, so requests whose destination can not be reached are listed
        // as well.
        state->record(request);
        // Only the port is used. The requested host is recorded but the connection goes to
        // loopback whatever it says.
        const int fd = ConnectLoopback(request.destinationPort);
        if (fd < 0)
            return 1;
        Forward f;
        f.fd = fd;
        f.channel = ssh_message_channel_request_open_reply_accept(message);
        if (!f.channel) {
            ::close(fd);
            return 1;
        }
        // From here the session loop owns socket and channel and releases them. Before this point
        // a failure has to close the socket here.
        state->opened.push_back(std::move(f));
        return 0;
    }
    return 1;
}

// May be called again for the same forward: the null channel and the -1 mark what is already gone.
void Release(Forward &f)
{
    if (f.channel) {
        ssh_channel_close(f.channel);
        ssh_channel_free(f.channel);
        f.channel = nullptr;
    }
    if (f.fd >= 0)
        ::close(f.fd);
    f.fd = -1;
    f.dead = true;
}

// The program's own pump, so the far side of a test tunnel moves bytes the
// way the near side does.
bool Pump(Forward &f, bool socketReadable)
{
    const TPumpOutcome outcome = PumpChannel(f, socketReadable);
    if (outcome == TPumpOutcome::Over)
        Release(f);
    // An ended forward counts as progress too, so the loop makes its next pass without waiting.
    return outcome != TPumpOutcome::Idle;
}

} // namespace

SshTestServer::SshTestServer()
{
    m_hostKey = NewEd25519Key();
}

SshTestServer::~SshTestServer()
{
    // The session threads compare against AllowedKey, so they must have ended before the keys are
    // freed. The server owns AllowedKey once it is set.
    Stop();
    if (m_hostKey)
        ssh_key_free(m_hostKey);
    if (AllowedKey)
        ssh_key_free(AllowedKey);
}

bool SshTestServer::Start(int port)
{
    m_bind = ssh_bind_new();
    const char *address = "127.0.0.1";
    ssh_bind_options_set(m_bind, SSH_BIND_OPTIONS_BINDADDR, address);
    ssh_bind_options_set(m_bind, SSH_BIND_OPTIONS_BINDPORT, &port);
    ssh_key copy = nullptr;
    char *b64 = nullptr;
    // The bind takes ownership of the key it imports, so give it a copy.
    if (ssh_pki_export_privkey_base64(m_hostKey, nullptr, nullptr, nullptr, &b64) != SSH_OK ||
        ssh_pki_import_privkey_base64(b64, nullptr, nullptr, nullptr, &copy) != SSH_OK) {
        m_error = QStringLiteral("can not copy the host key");
        return false;
    }
    ssh_string_free_char(b64);
    ssh_bind_options_set(m_bind, SSH_BIND_OPTIONS_IMPORT_KEY, copy);
    if (ssh_bind_listen(m_bind) != SSH_OK) {
        m_error = QString::fromUtf8(ssh_get_error(m_bind));
        // Freed and set to null, so that a Stop after a failed listen returns at once.
        ssh_bind_free(m_bind);
        m_bind = nullptr;
        return false;
    }
    // Asks the socket for its port, since port 0 lets the system choose a free one.
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    ::getsockname(ssh_bind_get_fd(m_bind), reinterpret_cast<sockaddr *>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Must exist before the accept thread starts, which polls it. The stop flag is reset so that
    // the server can be started again after Stop.
    m_stopFd = ::eventfd(0, EFD_CLOEXEC);
    m_stopping = false;
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

void SshTestServer::Stop()
{
    // A null bind means not running, so a second Stop, or the destructor after one, does nothing.
    if (!m_bind)
        return;
    m_stopping = true;
    const uint64_t one = 1;
    (void)!::write(m_stopFd, &one, sizeof one);
    // The accept thread goes first because it alone adds session threads; once it has ended, the
    // list can not grow while it is walked. The bind is freed last, as that thread uses it.
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    for (std::thread &t : m_sessionThreads)
        if (t.joinable())
            t.join();
    m_sessionThreads.clear();
    ssh_bind_free(m_bind);
    m_bind = nullptr;
    ::close(m_stopFd);
    m_stopFd = -1;
}

QString SshTestServer::KnownHostsLine() const
{
    char *b64 = nullptr;
    ssh_pki_export_pubkey_base64(m_hostKey, &b64);
    // Uses the bracketed host form that known_hosts has for ports other than 22. The port is known
    // only after Start.
    const QString line = QStringLiteral("[127.0.0.1]:%1 %2 %3")
                             .arg(m_port)
                             .arg(QString::fromLatin1(ssh_key_type_to_char(ssh_key_type(m_hostKey))),
                                  QString::fromLatin1(b64));
    ssh_string_free_char(b64);
    return line;
}

std::vector<ForwardRequest> SshTestServer::Requests() const
{
    // Gives a copy made under the lock, because session threads may add requests meanwhile.
    std::lock_guard lock(m_requestMutex);
    return m_requests;
}

void SshTestServer::AcceptLoop()
{
    const int bindFd = ssh_bind_get_fd(m_bind);
    while (!m_stopping) {
        pollfd fds[2] = {{m_stopFd, POLLIN, 0}, {bindFd, POLLIN, 0}};
        // After an interrupted poll both revents are still 0, so the loop falls through to the
        // continue below and polls again.
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (fds[0].revents)
            return;
        if (!(fds[1].revents & POLLIN))
            continue;
        ssh_session session = ssh_new();
        if (ssh_bind_accept(m_bind, session) != SSH_OK) {
            ssh_free(session);
            continue;
        }
        std::lock_guard lock(m_mutex);
        m_sessionThreads.emplace_back([this, session] { ServeSession(session); });
    }
}

void SshTestServer::ServeSession(ssh_session session)
{
    // In seconds. The key exchange blocks and does not watch the stop event, so this limit keeps a
    // silent client from holding up Stop for good.
    const long timeout = 10;
    ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &timeout);
    SessionState state;
    state.server = this;
    state.session = session;
    state.record = [this](const ForwardRequest &r) {
        std::lock_guard lock(m_requestMutex);
        m_requests.push_back(r);
    };
    state.passwordOk = [this](const QString &user, const QString &password) {
        const bool ok = user == UserName && password == Password;
        // Counts accepted passwords only. keyOk runs for both the offer and the signed message, so
        // counting there would count one login twice.
        if (ok)
            ++m_authentications;
        return ok;
    };
    state.keyOk = [this](const QString &user, ssh_key key) {
        // Without an AllowedKey each key is refused. Only public parts are compared, as the client
        // does not send the private one.
        return user == UserName && AllowedKey && key && ssh_key_cmp(key, AllowedKey, SSH_KEY_CMP_PUBLIC) == 0;
    };
    // Set before the key exchange: the client's first requests may arrive
    // with its last exchange packets.
    ssh_set_message_callback(session, OnMessage, &state);
    if (ssh_handle_key_exchange(session) != SSH_OK) {
        ssh_disconnect(session);
        ssh_free(session);
        return;
    }
    ssh_set_blocking(session, 0);
    ssh_event event = ssh_event_new();
    ssh_event_add_session(event, session);
    const int sessionFd = ssh_get_fd(session);
    bool progress = false;
    while (!m_stopping) {
        // Built anew in each pass: entry 0 is the stop event, 1 the session, and i + 2 belongs to
        // forward i.
        std::vector<pollfd> fds;
        fds.push_back({m_stopFd, POLLIN, 0});
        short events = POLLIN;
        // Asked for only while output is waiting; a writable socket would otherwise end each poll
        // at once and keep the loop spinning.
        if (ssh_get_poll_flags(session) & SSH_WRITE_PENDING)
            events |= POLLOUT;
        fds.push_back({sessionFd, events, 0});
        for (const Forward &f : state.forwards)
            fds.push_back({f.fd, PumpSocketEvents(f), 0});
        ::poll(fds.data(), nfds_t(fds.size()), progress ? 0 : 500);
        if (fds[0].revents)
            break;
        progress = false;
        // Always: libssh may hold packets it read during an earlier call.
        if (ssh_event_dopoll(event, 0) == SSH_ERROR || !ssh_is_connected(session))
            break;
        if (fds[1].revents)
            progress = true;
        // Forwards are pumped even if their socket is not readable, since data may have come in on
        // the channel. The list can not grow here: OnMessage adds to opened.
        for (size_t i = 0; i < state.forwards.size(); ++i) {
            Forward &f = state.forwards[i];
            const pollfd &p = fds[i + 2];
            const bool readable = p.fd == f.fd && (p.revents & (POLLIN | POLLHUP | POLLERR));
            if (!f.dead && Pump(f, readable))
                progress = true;
        }
        std::erase_if(state.forwards, [](const Forward &f) { return f.dead; });
        for (Forward &f : state.opened)
            state.forwards.push_back(std::move(f));
        if (!state.opened.empty())
            progress = true;
        state.opened.clear();
    }
    // The channels belong to the session, so they are released before it is freed.
    for (Forward &f : state.forwards)
        Release(f);
    for (Forward &f : state.opened)
        Release(f);
    ssh_event_remove_session(event, session);
    ssh_event_free(event);
    ssh_disconnect(session);
    ssh_free(session);
}

EchoServer::EchoServer()
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    ::listen(m_listenFd, 8);
    socklen_t len = sizeof addr;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_stopFd = ::eventfd(0, EFD_CLOEXEC);
    // Started last, because Loop uses both descriptors from its first pass.
    m_thread = std::thread([this] { Loop(); });
}

EchoServer::~EchoServer()
{
    const uint64_t one = 1;
    (void)!::write(m_stopFd, &one, sizeof one);
    m_thread.join();
    ::close(m_listenFd);
    ::close(m_stopFd);
}

void EchoServer::Loop()
{
    struct Client
    {
        int fd;
        QByteArray pending;
        // The client has finished sending. It is kept until its pending bytes are echoed, so a
        // half-closed connection still gets its whole answer.
        bool eof = false;
    };
    std::vector<Client> clients;
    while (true) {
        std::vector<pollfd> fds{{m_stopFd, POLLIN, 0}, {m_listenFd, POLLIN, 0}};
        for (const Client &c : clients)
            fds.push_back({c.fd, short((c.eof ? 0 : POLLIN) | (c.pending.isEmpty() ? 0 : POLLOUT)), 0});
        ::poll(fds.data(), nfds_t(fds.size()), -1);
        if (fds[0].revents)
            break;
        if (fds[1].revents & POLLIN) {
            const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd >= 0) {
                clients.push_back({fd, {}, false});
                ++m_connections;
            }
        }
        // A client accepted in this pass has no poll entry yet, and the first condition leaves it
        // for the next one: with two old clients and one new there are four entries, so i stops at
        // 2.
        for (size_t i = 0; i + 2 < fds.size() && i < clients.size(); ++i) {
            Client &c = clients[i];
            char buf[16384];
            if (fds[i + 2].revents & (POLLIN | POLLHUP)) {
                const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
                if (n > 0)
                    c.pending.append(buf, n);
                else if (n == 0)
                    c.eof = true;
            }
            // Sends at once without waiting for POLLOUT. What the socket does not take stays in
            // pending, and the next poll then asks for POLLOUT.
            if (!c.pending.isEmpty()) {
                const ssize_t s = ::send(c.fd, c.pending.constData(), size_t(c.pending.size()), MSG_NOSIGNAL);
                if (s > 0)
                    c.pending.remove(0, s);
            }
        }
        std::erase_if(clients, [](const Client &c) {
            if (c.eof && c.pending.isEmpty()) {
                ::close(c.fd);
                return true;
            }
            return false;
        });
    }
    for (const Client &c : clients)
        ::close(c.fd);
}

// The caller owns the key and frees it with ssh_key_free.
ssh_key NewEd25519Key()
{
    ssh_key key = nullptr;
    ssh_pki_generate(SSH_KEYTYPE_ED25519, 0, &key);
    return key;
}

// Writes the private key without a passphrase to the path and the public line to the same path
// with .pub added. The returned line has no line break; the file has one.
QString WriteKeyFiles(ssh_key key, const QString &path)
{
    ssh_pki_export_privkey_file(key, nullptr, nullptr, nullptr, QFile::encodeName(path).constData());
    char *b64 = nullptr;
    ssh_pki_export_pubkey_base64(key, &b64);
    const QString line = QStringLiteral("%1 %2 test@tarnwick")
                             .arg(QString::fromLatin1(ssh_key_type_to_char(ssh_key_type(key))), QString::fromLatin1(b64));
    ssh_string_free_char(b64);
    QFile pub(path + QStringLiteral(".pub"));
    if (pub.open(QIODevice::WriteOnly))
        pub.write(line.toUtf8() + '\n');
    return line;
}

} // namespace sshtest
