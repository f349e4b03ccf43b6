#include "database/USSHConnection.h"

#include "platform/rtl/Exception.h"
#include "foundation/ULog.h"
#include "foundation/USystemUtil.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#if __has_include(<libssh/libssh.h>)
#include <libssh/libssh.h>
#include "database/USSHChannelPump.h"
#define TARNWICK_HAVE_LIBSSH 1
#endif

namespace {

// Counted upwards from LocalPort: a start at 3307 tries 3307 to 3326.
constexpr int PortsTried = 20;
constexpr long ConnectTimeoutSeconds = 15;

// A static inside a function is built on first use, so a prompt may be set during start-up
// whatever the order in which static objects are initialised.
QMutex &PromptMutex()
{
    static QMutex mutex;
    return mutex;
}

TSSHHostKeyPrompt &PromptStore()
{
    static TSSHHostKeyPrompt prompt;
    return prompt;
}

void LogTunnelError(const QString &message)
{
    TLog::Global()->Error(message);
}

void CloseFd(int &fd)
{
    // Resetting to -1 makes a second call do nothing. Descriptor numbers are reused, so closing
    // the old number again could hit an unrelated file.
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A listener on 127.0.0.1 only: the tunnel is the user's, and other machines
// must not reach the database through it.
int ListenOnLoopback(int port)
{
    // Non-blocking, so that Accept can loop until no client is waiting; close-on-exec, so that a
    // child process does not inherit the listener and keep the port busy.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // Lets a port in TIME_WAIT from an earlier tunnel be used again; a live
    // listener on the port still makes the bind fail.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

void SetSSHHostKeyPrompt(TSSHHostKeyPrompt prompt)
{
    QMutexLocker lock(&PromptMutex());
    PromptStore() = std::move(prompt);
}

TSSHHostKeyPrompt GetSSHHostKeyPrompt()
{
    // Hands out a copy, so the prompt itself later runs without the mutex and may stay open as
    // long as the user needs.
    QMutexLocker lock(&PromptMutex());
    return PromptStore();
}

#ifdef TARNWICK_HAVE_LIBSSH

namespace {

// One forwarded connection: a local client socket and its SSH channel, once
// the server has opened the channel to the database.
struct TForward : TChannelPump
{
    // The client's port, told to the server as the origin of the connection.
    int peerPort = 0;
    // Until the server confirms the channel, the client's socket is neither polled nor read.
    bool open = false;
    // Set by Release. Serve removes the entry only after its loop, so that positions keep matching
    // the poll list during a pass.
    bool dead = false;
};

QByteArray Utf8(const QString &text)
{
    return text.toUtf8();
}

QString SessionError(ssh_session session)
{
    return QString::fromUtf8(ssh_get_error(session));
}

// Key length in bits; libssh 0.10 has no call for it, so RSA and DSA read the
// modulus from the key's wire form.
int KeyBits(ssh_key key)
{
    // These four types have a fixed size, so the key's data need not be decoded for them.
    switch (ssh_key_type(key)) {
    case SSH_KEYTYPE_ED25519:
        return 256;
    case SSH_KEYTYPE_ECDSA_P256:
        return 256;
    case SSH_KEYTYPE_ECDSA_P384:
        return 384;
    case SSH_KEYTYPE_ECDSA_P521:
        return 521;
    default:
        break;
    }
    char *b64 = nullptr;
    // 0 stands for a length that could not be worked out; the question to the user then shows 0
    // bits.
    if (ssh_pki_export_pubkey_base64(key, &b64) != SSH_OK || b64 == nullptr)
        return 0;
    const QByteArray blob = QByteArray::fromBase64(QByteArray(b64));
    ssh_string_free_char(b64);
    // string type, then mpints: RSA e, n (n is the size); DSA p first.
    const bool rsa = ssh_key_type(key) == SSH_KEYTYPE_RSA;
    qsizetype at = 0;
    // Reads one field: a four-byte big-endian length, then that many bytes. The bytes 00 00 00 07
    // announce the seven characters of ssh-rsa. Both bounds are tested before reading, so a
    // cut-off blob gives false.
    auto next = [&](QByteArray &out) {
        if (at + 4 > blob.size())
            return false;
        const uint32_t len = (uint32_t(uint8_t(blob[at])) << 24) | (uint32_t(uint8_t(blob[at + 1])) << 16) |
                             (uint32_t(uint8_t(blob[at + 2])) << 8) | uint32_t(uint8_t(blob[at + 3]));
        at += 4;
        if (at + qsizetype(len) > blob.size())
            return false;
        out = blob.mid(at, len);
        at += len;
        return true;
    };
    QByteArray part;
    if (!next(part) || !next(part))
        return 0;
    if (rsa && !next(part))
        return 0;
    // An mpint whose top bit is set carries a zero byte in front to stay positive; it must not
    // count towards the size.
    qsizetype i = 0;
    while (i < part.size() && part[i] == 0)
        ++i;
    if (i == part.size())
        return 0;
    // The full bytes after the first count eight each, and the loop adds the used bits of the
    // first. A 2048-bit modulus takes 257 bytes with its leading zero: (257 - 1 - 1) * 8 = 2040,
    // plus 8 for the top byte.
    int bits = int(part.size() - i - 1) * 8;
    for (unsigned b = uint8_t(part[i]); b; b >>= 1)
        ++bits;
    return bits;
}

} // namespace

// State shared by the connection object and its forwarding thread. While the thread runs, the
// session, the event and the listener are its own; the other side only reads the atomic flag and
// writes to wakeFd. The rest may be touched again after the join.
struct TSSHConnection::TImpl
{
    ssh_session session = nullptr;
    ssh_event event = nullptr;
    int listenFd = -1;
    // An eventfd that Stop writes to, so that a waiting poll returns at once.
    int wakeFd = -1;
    std::thread thread;
    // True from just before the thread starts until the session is lost or Stop runs.
    std::atomic<bool> serving{false};
    QByteArray destHost;
    int destPort = 0;

    void Serve();
    bool Pump(TForward &f, const pollfd *clientPoll);
    void Accept(std::vector<TForward> &forwards);
    void Release(TForward &f);
    void Stop();
};

// Gives up the channel and the socket of one forward. A channel the server never confirmed is
// freed without being closed. The entry is only marked, since Serve may be walking the vector.
void TSSHConnection::TImpl::Release(TForward &f)
{
    if (f.channel) {
        if (f.open)
            ssh_channel_close(f.channel);
        ssh_channel_free(f.channel);
        f.channel = nullptr;
    }
    CloseFd(f.fd);
    f.dead = true;
}

void TSSHConnection::TImpl::Accept(std::vector<TForward> &forwards)
{
    for (;;) {
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        // Repeats until accept4 fails, normally because no client is left. The flags have to be
        // given here, as Linux does not pass them on from the listener, and PumpChannel relies on
        // a non-blocking socket.
        const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr *>(&peer), &len, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        TForward f;
        f.fd = fd;
        f.peerPort = ntohs(peer.sin_port);
        // Only allocated here. Opening it needs an answer from the server, which Pump awaits over
        // several passes so that other forwards keep moving.
        f.channel = ssh_channel_new(session);
        if (!f.channel) {
            CloseFd(f.fd);
            continue;
        }
        forwards.push_back(std::move(f));
    }
}

// Moves what can move for one forwarded connection without blocking; true
// when anything moved, so the loop looks again before it waits.
bool TSSHConnection::TImpl::Pump(TForward &f, const pollfd *clientPoll)
{
    bool progress = false;
    if (!f.open) {
        const int rc = ssh_channel_open_forward(f.channel, destHost.constData(), destPort, "127.0.0.1", f.peerPort);
        // The session does not block, so SSH_AGAIN means the answer is still under way; the same
        // call is repeated on the next pass.
        if (rc == SSH_AGAIN)
            return false;
        if (rc != SSH_OK) {
            LogTunnelError(QStringLiteral("SSH tunnel: can not open a channel to %1:%2: %3")
                               .arg(QString::fromUtf8(destHost))
                               .arg(destPort)
                               .arg(SessionError(session)));
            Release(f);
            // A released forward counts as movement, so Serve goes round again without waiting.
            return true;
        }
        f.open = true;
        progress = true;
    }

    // A hang-up or an error counts as readable too, because only recv then tells PumpChannel that
    // the client is done.
    const bool readable = clientPoll && (clientPoll->revents & (POLLIN | POLLHUP | POLLERR));
    const TPumpOutcome outcome = PumpChannel(f, readable);
    if (outcome == TPumpOutcome::Over) {
        Release(f);
        return true;
    }
    return progress || outcome == TPumpOutcome::Moved;
}

void TSSHConnection::TImpl::Serve()
{
    std::vector<TForward> forwards;
    const int sessionFd = ssh_get_fd(session);
    bool sessionAlive = true;
    bool progress = false;
    while (true) {
        std::vector<pollfd> fds;
        // The positions are fixed: 0 is the wake-up, 1 the listener, 2 the session, and forward i
        // sits at i + 3. poll ignores a negative descriptor, so an entry can be switched off
        // without moving the others.
        fds.push_back({wakeFd, POLLIN, 0});
        fds.push_back({sessionAlive ? listenFd : -1, POLLIN, 0});
        short sessionEvents = POLLIN;
        // Asked for only while libssh has output waiting. A socket is writable nearly all the
        // time, so asking always would turn the wait into a busy loop.
        if (ssh_get_poll_flags(session) & SSH_WRITE_PENDING)
            sessionEvents |= POLLOUT;
        fds.push_back({sessionAlive ? sessionFd : -1, sessionEvents, 0});
        for (const TForward &f : forwards) {
            const short events = f.open ? PumpSocketEvents(f) : 0;
            // A socket with nothing to do stays out of the poll: a closed
            // one would report POLLHUP on every call.
            fds.push_back({events ? f.fd : -1, events, 0});
        }
        // Waits only when the last pass moved nothing: libssh may hold data
        // that arrived while another channel was being served.
        const int ready = ::poll(fds.data(), nfds_t(fds.size()), progress ? 0 : 1000);
        // A signal only cuts the wait short and the pass goes on; another failure of poll ends the
        // forwarding.
        if (ready < 0 && errno != EINTR)
            break;
        // Tested before any other work, so that Stop is not held up by traffic.
        if (fds[0].revents & POLLIN)
            break;
        progress = false;
        if (sessionAlive) {
            // Reads incoming packets into the channels and flushes output;
            // every pass, since libssh may hold packets read by an earlier call.
            if (ssh_event_dopoll(event, 0) == SSH_ERROR || !ssh_is_connected(session)) {
                // The thread does not end here. The listener and the session drop out of the poll,
                // the forwards are released below, and the loop idles until Stop wakes it.
                sessionAlive = false;
                serving = false;
                LogTunnelError(QStringLiteral("SSH tunnel: the connection to the server was lost: %1")
                                   .arg(SessionError(session)));
            }
            // Traffic on the session may have put data into several channels, so the next poll
            // must not wait.
            if (fds[2].revents)
                progress = true;
        }
        if (sessionAlive && (fds[1].revents & POLLIN))
            Accept(forwards);
        for (size_t i = 0; i < forwards.size(); ++i) {
            TForward &f = forwards[i];
            if (f.dead)
                continue;
            if (!sessionAlive) {
                Release(f);
                continue;
            }
            // A forward accepted in this pass has no poll entry yet: with two older ones the list
            // holds five, and the new one would need index 5. One that was left out of the poll
            // has -1 there. Both get a null pointer, so the channel is served but the socket is
            // not read.
            const pollfd *p = (i + 3 < fds.size() && fds[i + 3].fd == f.fd) ? &fds[i + 3] : nullptr;
            if (Pump(f, p))
                progress = true;
        }
        // Waits until the loop is over, since removing an entry earlier would shift the later ones
        // away from their poll entries.
        std::erase_if(forwards, [](const TForward &f) { return f.dead; });
    }
    // The channels belong to the session, so they have to go before Stop frees it.
    for (TForward &f : forwards)
        Release(f);
}

void TSSHConnection::TImpl::Stop()
{
    // Not joinable when Connect failed before starting the thread, or when Stop has already run;
    // the steps below are then still needed or do nothing.
    if (thread.joinable()) {
        const uint64_t one = 1;
        (void)!::write(wakeFd, &one, sizeof one);
        // Must come before anything below is freed, because Serve uses the session, the event and
        // both descriptors until it returns.
        thread.join();
    }
    serving = false;
    if (event) {
        // The event refers to the session, so the two are parted while both still exist.
        if (session)
            ssh_event_remove_session(event, session);
        ssh_event_free(event);
        event = nullptr;
    }
    if (session) {
        ssh_disconnect(session);
        ssh_free(session);
        session = nullptr;
    }
    CloseFd(listenFd);
    CloseFd(wakeFd);
}

TSSHConnection::TSSHConnection() : d(std::make_unique<TImpl>()) {}

TSSHConnection::~TSSHConnection()
{
    // Destroying a std::thread that is still joinable ends the program, so the thread is stopped
    // here at the latest.
    Disconnect();
}

bool TSSHConnection::ChannelConnected() const
{
    // Reads only the atomic flag, so it may be called while the forwarding thread runs.
    return d->serving;
}

void TSSHConnection::Disconnect()
{
    d->Stop();
}

namespace {

// The value is an untyped pointer and libssh reads it as the type the option calls for: text for
// Host, an integer for Port, a long for Timeout. The compiler does not notice a wrong one.
void SetOption(ssh_session session, ssh_options_e option, const void *value, const char *what)
{
    if (ssh_options_set(session, option, value) != SSH_OK)
        throw Exception(QStringLiteral("Can not set the SSH option %1: %2")
                            .arg(QString::fromLatin1(what), SessionError(session)));
}

QString ServerName(const QString &host, int port)
{
    return host + QLatin1Char(':') + QString::number(port);
}

} // namespace

void TSSHConnection::Connect()
{
    // A second Connect starts from a stopped state; otherwise the old thread and session would be
    // overwritten while in use.
    Disconnect();
    static std::once_flag once;
    std::call_once(once, [] { ssh_init(); });

    TImpl &s = *d;
    try {
        s.session = ssh_new();
        if (!s.session)
            throw Exception(QStringLiteral("Can not create an SSH session."));
        // Named variables keep the encoded bytes alive while their plain pointers are in use.
        const QByteArray host = Utf8(HostName);
        const QByteArray user = Utf8(UserName);
        const QByteArray known = QFile::encodeName(GetKnownHostsFile());
        const int port = Port;
        const long timeout = ConnectTimeoutSeconds;
        // The program's own settings only: ~/.ssh/config and the system's
        // ssh_config could redirect host, port or user behind the user's back.
        const bool processConfig = false;
        SetOption(s.session, SSH_OPTIONS_PROCESS_CONFIG, &processConfig, "ProcessConfig");
        SetOption(s.session, SSH_OPTIONS_HOST, host.constData(), "Host");
        SetOption(s.session, SSH_OPTIONS_PORT, &port, "Port");
        // Without this option libssh logs on under the name of the local user.
        if (!user.isEmpty())
            SetOption(s.session, SSH_OPTIONS_USER, user.constData(), "User");
        SetOption(s.session, SSH_OPTIONS_TIMEOUT, &timeout, "Timeout");
        SetOption(s.session, SSH_OPTIONS_KNOWNHOSTS, known.constData(), "KnownHosts");
        // Points at the same file as the user's list, so that a key in the system-wide list does
        // not count as known.
        SetOption(s.session, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, known.constData(), "GlobalKnownHosts");

        if (ssh_connect(s.session) != SSH_OK)
            throw Exception(QStringLiteral("Can not connect to SSH server %1: %2")
                                .arg(ServerName(HostName, Port), SessionError(s.session)));
        // The order matters: the host key is checked before Authenticate sends a password, and the
        // local port is opened only once the logon has succeeded.
        VerifyHostKey();
        Authenticate();
        FindFreeLocalPort();

        s.wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        s.event = ssh_event_new();
        if (s.wakeFd < 0 || !s.event || ssh_event_add_session(s.event, s.session) != SSH_OK)
            throw Exception(QStringLiteral("Can not start the SSH tunnel's forwarding."));
        // From here on only the forwarding thread touches the session.
        ssh_set_blocking(s.session, 0);
        // The channel's target is the SSH server's own name, looked up at the server's end, so the
        // database is expected on that host. Both values are set before the thread starts, and
        // Serve can read them without a lock.
        s.destHost = host;
        s.destPort = DestPort;
        // Set before the thread exists. Set afterwards, it could overwrite the false that Serve
        // stores when the session is lost at once.
        s.serving = true;
        s.thread = std::thread([&s] { s.Serve(); });
    } catch (...) {
        // Each failure above ends here, whatever has been built so far; Stop skips what was never
        // created.
        s.Stop();
        throw;
    }
}


void TSSHConnection::VerifyHostKey()
{
    ssh_session session = d->session;
    const QString server = ServerName(HostName, Port);
    const QString file = GetKnownHostsFile();
    switch (ssh_session_is_known_server(session)) {
    case SSH_KNOWN_HOSTS_OK:
        return;
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
        // A stored key that no longer matches is refused without a question:
        // someone may be sitting between the user and the server.
        throw Exception(QStringLiteral("The key of SSH server %1 differs from the key stored for it in \"%2\"; "
                                       "the connection is refused.")
                            .arg(server, file));
    // No key is stored for this server, or there is no file yet. Both lead to the question below.
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND:
        break;
    default:
        throw Exception(QStringLiteral("Can not check the key of SSH server %1: %2").arg(server, SessionError(session)));
    }

    ssh_key key = nullptr;
    if (ssh_get_server_publickey(session, &key) != SSH_OK || !key)
        throw Exception(QStringLiteral("Can not read the key of SSH server %1: %2").arg(server, SessionError(session)));
    unsigned char *hash = nullptr;
    size_t hashLength = 0;
    QString fingerprint;
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &hashLength) == 0) {
        char *text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, hashLength);
        fingerprint = QString::fromLatin1(text);
        // fromLatin1 has made its own copy, so the text can go; libssh allocated it and the hash,
        // and its own functions release them.
        ssh_string_free_char(text);
        ssh_clean_pubkey_hash(&hash);
    }
    const int bits = KeyBits(key);
    // Freed before the question is asked, so that neither a refusal nor an exception below has to
    // clean it up.
    ssh_key_free(key);

    // The connection's own prompt wins over the one set for the whole program.
    const TSSHHostKeyPrompt prompt = HostKeyPrompt ? HostKeyPrompt : GetSSHHostKeyPrompt();
    if (!prompt) {
        // Nobody can answer on the command line, and waiting for an answer
        // would hang an unattended run.
        const QString message =
            QStringLiteral("The key of SSH server %1 is not known (fingerprint %2, %3 bits); an unknown key is "
                           "refused on the command line. Log on once from the program to check and store it.")
                .arg(server, fingerprint)
                .arg(bits);
        LogTunnelError(message);
        throw Exception(message);
    }
    // Runs in the thread that called Connect and holds the logon until it is answered.
    if (!prompt(HostKeyQuestion(fingerprint, bits)))
        throw Exception(QStringLiteral("The key of SSH server %1 was not accepted.").arg(server));
    // On the first logon the folder may not exist yet, and the key could not be stored without it.
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (ssh_session_update_known_hosts(session) != SSH_OK)
        // The user accepted the key for this logon; only remembering it failed.
        LogTunnelError(QStringLiteral("Can not store the key of SSH server %1 in \"%2\": %3")
                           .arg(server, file, SessionError(session)));
}

namespace {

// Servers that take the password only through keyboard-interactive prompts
// get it as the answer to each prompt.
int KeyboardInteractive(ssh_session session, const QByteArray &password)
{
    // The list of methods comes from the server's reply to an earlier attempt, here the password
    // that was just denied.
    if (!(ssh_userauth_list(session, nullptr) & SSH_AUTH_METHOD_INTERACTIVE))
        return SSH_AUTH_DENIED;
    int rc = ssh_userauth_kbdint(session, nullptr, nullptr);
    // Four rounds at most, so a server that keeps asking can not hold the logon for ever. After
    // the fourth the result may still be SSH_AUTH_INFO, which Authenticate takes as a failure.
    for (int round = 0; rc == SSH_AUTH_INFO && round < 4; ++round) {
        const int prompts = ssh_userauth_kbdint_getnprompts(session);
        for (int i = 0; i < prompts; ++i)
            ssh_userauth_kbdint_setanswer(session, unsigned(i), password.constData());
        rc = ssh_userauth_kbdint(session, nullptr, nullptr);
    }
    return rc;
}

} // namespace

void TSSHConnection::Authenticate()
{
    ssh_session session = d->session;
    const QByteArray secret = Utf8(Password);
    // The same field serves as the password or as the passphrase of a key; null tells libssh that
    // there is no passphrase.
    const char *passphrase = secret.isEmpty() ? nullptr : secret.constData();
    int rc = SSH_AUTH_ERROR;
    if (Authentication == QLatin1String("Password")) {
        rc = ssh_userauth_password(session, nullptr, secret.constData());
        // Only a plain denial leads to the second way; an error or a partial success goes straight
        // to the test at the end.
        if (rc == SSH_AUTH_DENIED)
            rc = KeyboardInteractive(session, secret);
    } else if (!PrivateKeyFile.isEmpty()) {
        ssh_key key = nullptr;
        if (ssh_pki_import_privkey_file(QFile::encodeName(PrivateKeyFile).constData(), passphrase, nullptr, nullptr,
                                        &key) != SSH_OK)
            throw Exception(QStringLiteral("Can not read the private key file \"%1\".").arg(PrivateKeyFile));
        rc = ssh_userauth_publickey(session, nullptr, key);
        ssh_key_free(key);
    } else {
        // With no key file named, libssh tries the user's SSH agent and default key files.
        rc = ssh_userauth_publickey_auto(session, nullptr, passphrase);
    }
    // A partial success counts as a failure too, as no further method is tried after it.
    if (rc != SSH_AUTH_SUCCESS)
        throw Exception(QStringLiteral("SSH authentication of user \"%1\" at %2 failed: %3")
                            .arg(UserName, ServerName(HostName, Port), SessionError(session)));
}

#else // no libssh in this build

// Holds only the listener, which FindFreeLocalPort needs in both builds.
struct TSSHConnection::TImpl
{
    int listenFd = -1;
};

TSSHConnection::TSSHConnection() : d(std::make_unique<TImpl>()) {}
TSSHConnection::~TSSHConnection() { CloseFd(d->listenFd); }
bool TSSHConnection::ChannelConnected() const { return false; }
void TSSHConnection::Disconnect() { CloseFd(d->listenFd); }
void TSSHConnection::Connect()
{
    throw Exception(QStringLiteral("SSH tunneling is not available in this build."));
}

#endif

QString TSSHConnection::HostKeyQuestion(const QString &fingerprint, int bits)
{
    return QStringLiteral("The authenticity of server can not be verified.\r\n"
                          "Fingerprint for the key received from server: ") +
           fingerprint + QStringLiteral(".\r\nKey length: ") + QString::number(bits) +
           QStringLiteral(" bits.\r\nAre you sure you want to continue connecting?");
}

QString TSSHConnection::GetKnownHostsFile() const
{
    if (!KnownHostsFile.isEmpty())
        return KnownHostsFile;
    // No separator is added here, so the folder has to come with its own at the end.
    return AppDataSubFolder(QStringLiteral("Tarnwick")) + QStringLiteral("known_hosts");
}

void TSSHConnection::FindFreeLocalPort()
{
    // An earlier listener of this object would make its own port look taken.
    CloseFd(d->listenFd);
    // The second test keeps the port in range: a start at 65530 leaves six tries, 65530 to 65535.
    for (int i = 0; i < PortsTried && LocalPort + i <= 65535; ++i) {
        const int port = LocalPort + i;
        if (IsPortListening(port))
            continue;
        // Listening is the test that counts: another program may take the
        // port between the check and our bind.
        const int fd = ListenOnLoopback(port);
        if (fd < 0)
            continue;
        d->listenFd = fd;
        // The port may differ from the one asked for, so callers must read LocalPort after
        // Connect. A later search starts from this value.
        LocalPort = port;
        return;
    }
    throw Exception(QStringLiteral("Can not use SSH tunneling: bing listen port error."));
}

