/*
 * Turns the argument list into name=value lookups and runs a subclass's work with its errors
 * logged. Execute calls Prepare, which takes the arguments, finds the log file among them and
 * attaches an appender to the "cmdline" logger, and then calls Process. The parameter lookups read
 * what Prepare stored, so before the first Execute they find nothing.
 */
#include "convert/UCmdLineProcessor.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/SystemServices.h"
#include "foundation/ULog.h"


namespace {

// The name of a "name=value" line; a line without "=" has none.
bool LineName(const QString &line, QString &name)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Position zero passes: "=x" has an empty name, while "x" has none.
    if (eq < 0)
        return false;
    name = line.left(eq);
    return true;
}

} // namespace

TCmdLineProcessor::TCmdLineProcessor()
    : FCmdLineLogger(TLog::GetLogger(QStringLiteral("cmdline")))
{
}

TCmdLineProcessor::~TCmdLineProcessor()
{
    // The logger lists appenders without owning them: take ours off first.
    if (FLogAppender)
        FCmdLineLogger->RemoveAppender(FLogAppender.get());
}

void TCmdLineProcessor::SetArguments(const QStringList &arguments)
{
    FArguments = arguments;
    FArgumentsSet = true;
}

QString TCmdLineProcessor::ParamValue(const QString &name) const
{
    for (const QString &line : FParams) {
        QString lineName;
        // Only the first "=" splits: "Filter=a=b" has the name "Filter", and mid(7) gives "a=b".
        if (LineName(line, lineName) && SameText(lineName, name))
            return Trim(line.mid(lineName.size() + 1));
    }
    return QString();
}

bool TCmdLineProcessor::HasParam(const QString &name) const
{
    for (const QString &line : FParams) {
        QString lineName;
        if (LineName(line, lineName) && SameText(lineName, name))
            return true;
    }
    return false;
}

QStringList TCmdLineProcessor::ParamNames() const
{
    QStringList names;
    for (const QString &line : FParams) {
        QString lineName;
        if (LineName(line, lineName))
            names.append(lineName);
    }
    return names;
}

bool TCmdLineProcessor::Prepare()
{
    if (!FArgumentsSet)
        FArguments = ProgramArguments();
    if (FArguments.isEmpty())
        return false;
    FParams = FArguments;
    FLogFileName = ParamValue(QStringLiteral("logfile"));
    // A second Execute replaces the appender; the logger must let go of the old one before the
    // reset destroys it.
    if (FLogAppender) {
        FCmdLineLogger->RemoveAppender(FLogAppender.get());
        FLogAppender.reset();
    }
    FLogAppender = std::make_unique<TFileLogAppender>(FLogFileName);
    FLogAppender->SetInfoLevel();
    FCmdLineLogger->AddAppender(FLogAppender.get());
    return true;
}

bool TCmdLineProcessor::Execute()
{
    if (!Prepare())
        return false;
    try {
        return Process();
    } catch (const std::exception &e) {
        // The caller gets the same false as for missing arguments; the log line tells the two
        // apart.
        FCmdLineLogger->Error(ExceptionMessage(e));
        return false;
    }
}

bool TCmdLineProcessor::Process()
{
    return false;
}
