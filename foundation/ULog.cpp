#include "foundation/ULog.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QMutexLocker>

#include <cstdio>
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

} // namespace

void AppendLogLine(const QString &fileName, const QString &text)
{
    if (fileName.isEmpty())
        return;
    const QByteArray line = (QLatin1Char('[') + logTime() + QStringLiteral("] ") + text
                             + QStringLiteral("\r\n")).toUtf8();
    QMutexLocker lock(&logFileMutex());
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw EInOutError(QStringLiteral("Cannot open log file \"%1\": %2").arg(fileName, f.errorString()));
    if (f.write(line) != line.size() || !f.flush())
        throw EInOutError(QStringLiteral("Cannot write log file \"%1\": %2").arg(fileName, f.errorString()));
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
