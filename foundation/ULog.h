// Named loggers and their appenders. Every subsystem writes to TLog::Global();
// command-line runs also write to the "cmdline" logger. A logger hands a
// message, with its level prefix, to each appender whose level the message
// reaches; an appender writes it to a file or keeps it in a trimmed memory list.
// Loggers never own their appenders: whoever creates an appender frees it, and
// takes it off its loggers first (RemoveAppender).
//
// Logging never throws into the code that logs: a file appender that cannot
// write drops the line and says so once on standard error. AppendLogLine
// itself still raises, for callers that write a log file directly.
#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/RtlObject.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class TStringList;

enum TLogLevel : quint8 { llDebug = 0, llInfo = 1, llWarn = 2, llError = 3, llFatal = 4 };

// Appends "[yyyy-mm-dd hh:mm:ss:zzz] " + text + CR LF to the file (created
// when missing), opening and closing it on every call under one process-wide
// lock. A log that is no regular file (a FIFO, a pipe, a terminal, /dev/null)
// is opened once and kept open, so that a FIFO's reader gets every line; a
// FIFO that no program reads is refused at once instead of waiting for one.
// An empty file name does nothing; a file that cannot be written raises
// EInOutError naming it.
void AppendLogLine(const QString &fileName, const QString &text);

class TLogAppender : public TObject
{
public:
    TLogLevel Level = llDebug;

    virtual void Append(const QString &text) = 0;
    void SetDebugLevel() { Level = llDebug; }
    void SetInfoLevel() { Level = llInfo; }
    void SetErrorLevel() { Level = llError; }
};

class TFileLogAppender : public TLogAppender
{
public:
    explicit TFileLogAppender(const QString &fileName);

    // AppendLogLine; a failure drops the line (reported once on stderr).
    void Append(const QString &text) override;

    QString FileName;

private:
    std::atomic<bool> m_reportedFailure{false};
};

// Keeps the lines in memory: each line is the time, a TAB and the text. Every
// 1,001st append checks the length; a text longer than MaxLength is cut to
// "......" and its last MaxLength - 6 characters.
class TMemoryLogAppender : public TLogAppender
{
public:
    TMemoryLogAppender();
    ~TMemoryLogAppender() override;

    void Append(const QString &text) override;
    // All kept lines, each followed by CR LF.
    QString GetText() const;
    // Removes the kept lines; the counter goes on.
    void Clear();
    QStringList GetLines() const;
    int LineCount() const;

    // Appends since the last length check.
    int Counter = 0;
    // Longest text kept, in characters; 0 = unlimited. Set by the owner after
    // creating the appender.
    std::atomic<int> MaxLength{0};

private:
    void TrimToMaxLength();
    QString textLocked() const;

    mutable QMutex m_mutex;
    std::unique_ptr<TStringList> m_lines;
};

class TLogger : public TObject
{
public:
    TLogger() = default;

    // The same appender may be added twice and then gets each message twice.
    void AddAppender(TLogAppender *appender);
    // Takes every occurrence of the appender off the list.
    void RemoveAppender(TLogAppender *appender);
    QList<TLogAppender *> Appenders() const;

    void Debug(const QString &message) { Log(llDebug, message); }
    void Info(const QString &message) { Log(llInfo, message); }
    void Error(const QString &message) { Log(llError, message); }
    // To every appender, in list order, whose level the message reaches.
    void Log(TLogLevel level, const QString &message);

    // The level prefix ("[info]\t" ...) followed by the message.
    static QString FormatLogText(TLogLevel level, const QString &message);

private:
    mutable QMutex m_mutex;
    QList<TLogAppender *> m_appenders;
};

// The process-wide registry of loggers by name (names ignore case). It comes
// into being with its first use or Init, and Done frees every logger.
class TLog
{
public:
    TLog() = delete;

    static void Init();
    static void Done();

    // The logger of that name, created on first request.
    static TLogger *GetLogger(const QString &name);
    static TLogger *Global();
};
