#include "convert/UCmdLineProcessor.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/SystemServices.h"
#include "foundation/ULog.h"


namespace {

// The name of a "name=value" line; a line without "=" has none.
bool LineName(const QString &Line, QString &Name)
{
    const qsizetype eq = Line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    Name = Line.left(eq);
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

void TCmdLineProcessor::SetArguments(const QStringList &Arguments)
{
    FArguments = Arguments;
    FArgumentsSet = true;
}

QString TCmdLineProcessor::ParamValue(const QString &Name) const
{
    for (const QString &line : FParams) {
        QString lineName;
        if (LineName(line, lineName) && SameText(lineName, Name))
            return Trim(line.mid(lineName.size() + 1));
    }
    return QString();
}

bool TCmdLineProcessor::HasParam(const QString &Name) const
{
    for (const QString &line : FParams) {
        QString lineName;
        if (LineName(line, lineName) && SameText(lineName, Name))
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
        FCmdLineLogger->Error(ExceptionMessage(e));
        return false;
    }
}

bool TCmdLineProcessor::Process()
{
    return false;
}
