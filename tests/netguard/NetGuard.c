/* Preloaded into every test process (and so into every program a test
 * starts): a name lookup or a connection to anything but this machine's
 * loopback is refused before a packet leaves, and written to the file that
 * TARNWICK_NETGUARD_LOG names. The test NetGuard.NothingLeftTheMachine
 * fails when that file holds a line after the run. */
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

/* Gives up silently when the variable is unset or empty or the file can not be opened; the callers
   refuse the access either way, so the refusal never depends on the log. */
static void record(const char *what, const char *where)
{
    const char *log = getenv("TARNWICK_NETGUARD_LOG");
    if (!log || !*log)
        return;
    char line[512];
    char exe[256] = "?";
    /* readlink adds no terminating zero, so one byte is kept free for it. On failure the name
       stays "?". */
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0)
        exe[n] = 0;
    int len = snprintf(line, sizeof line, "%s %s (pid %d, %s)\n", what, where, (int)getpid(), exe);
    /* O_APPEND puts each line at the current end of the file, as several processes may share the
       log. O_CLOEXEC keeps the descriptor out of programs started meanwhile. */
    int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    /* snprintf returns the length it wanted, not what it stored: for 600 wanted bytes only 511 are
       in the buffer, and only those may be written. */
    if (len > 0)
        (void)!write(fd, line, (size_t)(len < (int)sizeof line ? len : (int)sizeof line - 1));
    close(fd);
}

static int loopback_name(const char *node)
{
    static const char *const names[] = {"localhost", "localhost.localdomain", "ip6-localhost", "ip6-loopback",
                                        "0.0.0.0", "::", "::1"};
    /* A null node asks getaddrinfo for a local address, not for a lookup. */
    if (!node)
        return 1;
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i)
        if (strcasecmp(node, names[i]) == 0)
            return 1;
    struct in_addr a4;
    if (inet_pton(AF_INET, node, &a4) == 1)
        return (ntohl(a4.s_addr) >> 24) == 127;
    return 0;
}

/* AF_UNIX and other local families pass; AF_INET only 127.0.0.0/8 and the
 * any-address; AF_INET6 only ::1, :: and IPv4-mapped loopback. */
static int local_address(const struct sockaddr *addr, socklen_t len, char *text, size_t size)
{
    /* With no readable family there is nothing to judge, so the real call gets the arguments and
       reports its own error. */
    if (!addr || len < (socklen_t)sizeof(sa_family_t))
        return 1;
    if (addr->sa_family == AF_INET) {
        const struct sockaddr_in *in = (const struct sockaddr_in *)addr;
        const unsigned long host = ntohl(in->sin_addr.s_addr);
        inet_ntop(AF_INET, &in->sin_addr, text, (socklen_t)size);
        return (host >> 24) == 127 || host == 0;
    }
    if (addr->sa_family == AF_INET6) {
        const struct sockaddr_in6 *in6 = (const struct sockaddr_in6 *)addr;
        inet_ntop(AF_INET6, &in6->sin6_addr, text, (socklen_t)size);
        if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr) || IN6_IS_ADDR_UNSPECIFIED(&in6->sin6_addr))
            return 1;
        if (IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr))
            return in6->sin6_addr.s6_addr[12] == 127;
        return 0;
    }
    return 1;
}

int getaddrinfo(const char *node, const char *service, const struct addrinfo *hints, struct addrinfo **res)
{
    static int (*real)(const char *, const char *, const struct addrinfo *, struct addrinfo **);
    /* RTLD_NEXT skips this library and finds the next definition; a plain lookup of the name could
       return this very function and recurse without end. */
    if (!real)
        real = (int (*)(const char *, const char *, const struct addrinfo *, struct addrinfo **))dlsym(
            RTLD_NEXT, "getaddrinfo");
    if (!loopback_name(node)) {
        record("lookup", node);
        return EAI_NONAME;
    }
    return real(node, service, hints, res);
}

int connect(int fd, const struct sockaddr *addr, socklen_t len)
{
    static int (*real)(int, const struct sockaddr *, socklen_t);
    if (!real)
        real = (int (*)(int, const struct sockaddr *, socklen_t))dlsym(RTLD_NEXT, "connect");
    char text[INET6_ADDRSTRLEN] = "";
    if (!local_address(addr, len, text, sizeof text)) {
        record("connect", text);
        /* Set after record, whose own system calls may change errno. The caller sees an ordinary
           unreachable network. */
        errno = ENETUNREACH;
        return -1;
    }
    return real(fd, addr, len);
}

ssize_t sendto(int fd, const void *buf, size_t n, int flags, const struct sockaddr *addr, socklen_t len)
{
    static ssize_t (*real)(int, const void *, size_t, int, const struct sockaddr *, socklen_t);
    if (!real)
        real = (ssize_t (*)(int, const void *, size_t, int, const struct sockaddr *, socklen_t))dlsym(RTLD_NEXT,
                                                                                                      "sendto");
    char text[INET6_ADDRSTRLEN] = "";
    /* A null address means the socket is already connected, and connect above has judged that
       destination. */
    if (addr && !local_address(addr, len, text, sizeof text)) {
        record("send", text);
        errno = ENETUNREACH;
        return -1;
    }
    return real(fd, buf, n, flags, addr, len);
}
