// The program's exception type. Every failure the program reports is an
// Exception carrying the message that users and logs see; EAbort is the silent
// abort that carries no message of the program's own.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception
{
public:
    explicit Exception(QString message) : Message(std::move(message)), m_utf8(Message.toUtf8()) {}
    ~Exception() override = default;

    const char *what() const noexcept override { return m_utf8.constData(); }
    const QString &message() const { return Message; }
    void setMessage(const QString &message)
    {
        Message = message;
        m_utf8 = Message.toUtf8();
    }

    QString Message;

private:
    QByteArray m_utf8;
};

// Raised to abandon an action without a message: the handlers that report
// errors pass it over in silence.
class EAbort : public Exception
{
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

// A text that cannot be turned into the value asked for.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// The run-time library's input/output error (a file that cannot be opened,
// written or read).
class EInOutError : public Exception
{
public:
    using Exception::Exception;
};

// The message of any exception, for handlers that catch std::exception.
inline QString ExceptionMessage(const std::exception &e)
{
    if (auto *own = dynamic_cast<const Exception *>(&e))
        return own->Message;
    return QString::fromUtf8(e.what());
}
