#include "foundation/ULog.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QHash>
#include <QMutexLocker>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// AppendLogLine

namespace {

QMutex &logFileMutex()
{
    static QMutex m;
    return m;
}

QString logTime()
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:mm:ss:zzz"), Now());
}

// Logs that are no regular files (a FIFO, a pipe reached as /dev/stdout, a
// terminal, /dev/null) stay open for the whole process: the reader of a
// FIFO sees the end of its input when the last writer closes, so opening it
// anew for every line would end that reader after the first.
class TKeptLogStreams
{
public:
    ~TKeptLogStreams()
    {
        for (const int fd : std::as_const(FStreams))
            ::close(fd);
    }
    int Find(const QString &fileName) const { return FStreams.value(fileName, -1); }
    void Keep(const QString &fileName, int fd) { FStreams.insert(fileName, fd); }
    void Drop(const QString &fileName)
    {
        const int fd = FStreams.take(fileName);
        ::close(fd);
    }

private:
    QHash<QString, int> FStreams;
};

TKeptLogStreams &keptLogStreams()
{
    static TKeptLogStreams streams;
    return streams;
}

[[noreturn]] void raiseLogError(const char *action, const QString &fileName, const QString &why)
{
    throw EInOutError(QStringLiteral("Cannot %1 log file \"%2\": %3").arg(QLatin1String(action), fileName, why));
}

// Opened without waiting: a FIFO that no program reads is refused at once
// (ENXIO) instead of blocking for ever. The writes of a pipe with a reader
// then wait for it as usual.
int openLogFile(const QString &fileName, bool &kept)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == ENXIO)
            raiseLogError("open", fileName, QStringLiteral("it is a FIFO (named pipe) that no program reads"));
        raiseLogError("open", fileName, QString::fromLocal8Bit(std::strerror(error)));
    }
    struct stat st;
    kept = ::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode);
    if (kept)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Writes every byte; 0 or the errno of the failure. A reader that went away
// gives EPIPE, not the signal that would end the program.
int writeAll(int fd, const QByteArray &bytes)
{
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    const bool pendingBefore = sigismember(&pending, SIGPIPE) == 1;
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    int error = 0;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        written += n;
    }
    if (error == EPIPE && !pendingBefore) {
        const timespec none{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return error;
}

} // namespace

void AppendLogLine(const QString &fileName, const QString &text)
{
    if (fileName.isEmpty())
        return;
    const QByteArray line = (QLatin1Char('[') + logTime() + QStringLiteral("] ") + text
                             + QStringLiteral("\r\n")).toUtf8();
    QMutexLocker lock(&logFileMutex());
    TKeptLogStreams &streams = keptLogStreams();
    int fd = streams.Find(fileName);
    bool kept = fd >= 0;
    if (!kept) {
        fd = openLogFile(fileName, kept);
        if (kept)
            streams.Keep(fileName, fd);
    }
    const int error = writeAll(fd, line);
    if (kept && error != 0)
        streams.Drop(fileName);  // a later line opens it again, or says why not
    else if (!kept && ::close(fd) != 0 && error == 0)
        raiseLogError("write", fileName, QString::fromLocal8Bit(std::strerror(errno)));
    if (error == EPIPE)
        raiseLogError("write", fileName, QStringLiteral("its reader has gone"));
    if (error != 0)
        raiseLogError("write", fileName, QString::fromLocal8Bit(std::strerror(error)));
}

// ---------------------------------------------------------------------------
// Appenders

TFileLogAppender::TFileLogAppender(const QString &fileName) : FileName(fileName) {}

void TFileLogAppender::Append(const QString &text)
{
    if (FileName.isEmpty())
        return;
    try {
        AppendLogLine(FileName, text);
    } catch (const std::exception &e) {
        // Never through a logger: that would come back here.
        if (!m_reportedFailure.exchange(true))
            std::fprintf(stderr, "Log lines are dropped: %s\n", e.what());
    }
}

TMemoryLogAppender::TMemoryLogAppender() : m_lines(std::make_unique<TStringList>()) {}

TMemoryLogAppender::~TMemoryLogAppender() = default;

void TMemoryLogAppender::Append(const QString &text)
{
    const QString line = logTime() + QLatin1Char('\t') + text;
    QMutexLocker lock(&m_mutex);
    m_lines->Add(line);
    TrimToMaxLength();
}

void TMemoryLogAppender::TrimToMaxLength()
{
    const int maxLength = MaxLength.load();
    if (maxLength == 0)
        return;
    if (Counter < 1000) {
        ++Counter;
        return;
    }
    Counter = 0;
    const QString text = textLocked();
    if (text.size() <= maxLength)
        return;
    // "......" plus the tail keeps exactly maxLength characters; a limit
    // below six keeps the dots only.
    const int tail = qMax(0, maxLength - 6);
    m_lines->SetText(QStringLiteral("......") + text.right(tail));
}

QString TMemoryLogAppender::textLocked() const
{
    return m_lines->Text();
}

QString TMemoryLogAppender::GetText() const
{
    QMutexLocker lock(&m_mutex);
    return textLocked();
}

void TMemoryLogAppender::Clear()
{
    QMutexLocker lock(&m_mutex);
    m_lines->Clear();
}

QStringList TMemoryLogAppender::GetLines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines->ToStringList();
}

int TMemoryLogAppender::LineCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines->Count();
}

// ---------------------------------------------------------------------------
// Logger

void TLogger::AddAppender(TLogAppender *appender)
{
    if (!appender)
        return;
    QMutexLocker lock(&m_mutex);
    m_appenders.append(appender);
}

void TLogger::RemoveAppender(TLogAppender *appender)
{
    QMutexLocker lock(&m_mutex);
    m_appenders.removeAll(appender);
}

QList<TLogAppender *> TLogger::Appenders() const
{
    QMutexLocker lock(&m_mutex);
    return m_appenders;
}

QString TLogger::FormatLogText(TLogLevel level, const QString &message)
{
    switch (level) {
    case llFatal:
        return QStringLiteral("[fatal]\t") + message;
    case llError:
        return QStringLiteral("[error]\t") + message;
    case llWarn:
        return QStringLiteral("[warn]\t") + message;
    case llInfo:
        return QStringLiteral("[info]\t") + message;
    default:
        return QStringLiteral("[debug]\t") + message;
    }
}

void TLogger::Log(TLogLevel level, const QString &message)
{
    // The lock is held while the appenders run, so that an appender is not
    // taken off and freed halfway through a message; appenders never log.
    QMutexLocker lock(&m_mutex);
    if (m_appenders.isEmpty())
        return;
    const QString text = FormatLogText(level, message);
    for (TLogAppender *appender : std::as_const(m_appenders)) {
        if (appender->Level > level)
            continue;
        try {
            appender->Append(text);
        } catch (...) {
            // An appender of someone else's making that fails must not
            // break the code that logs.
        }
    }
}

// ---------------------------------------------------------------------------
// Registry

namespace {

struct LoggerRegistry
{
    std::vector<std::pair<QString, std::unique_ptr<TLogger>>> loggers;
};

QMutex &registryMutex()
{
    static QMutex m;
    return m;
}

std::unique_ptr<LoggerRegistry> &registryInstance()
{
    static std::unique_ptr<LoggerRegistry> r;
    return r;
}

} // namespace

void TLog::Init()
{
    QMutexLocker lock(&registryMutex());
    if (!registryInstance())
        registryInstance() = std::make_unique<LoggerRegistry>();
}

void TLog::Done()
{
    QMutexLocker lock(&registryMutex());
    registryInstance().reset();
}

TLogger *TLog::GetLogger(const QString &name)
{
    QMutexLocker lock(&registryMutex());
    auto &registry = registryInstance();
    if (!registry)
        registry = std::make_unique<LoggerRegistry>();
    for (auto &entry : registry->loggers)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second.get();
    registry->loggers.emplace_back(name, std::make_unique<TLogger>());
    return registry->loggers.back().second.get();
}

TLogger *TLog::Global()
{
    return GetLogger(QStringLiteral("Global"));
}
