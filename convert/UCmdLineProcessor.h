// The unattended road of the program: the arguments become name=value
// parameters, the run's log file gets the "cmdline" logger's lines, and the
// subclass's processing runs inside one guard so that nothing escapes to the
// program's entry.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <QStringList>
#include <memory>

class TConvertSessionObjectFactory;
class TFileLogAppender;
class TLogger;

class TCmdLineProcessor : public TObject
{
public:
    TCmdLineProcessor();
    ~TCmdLineProcessor() override;

    void SetSessionObjectFactory(TConvertSessionObjectFactory *factory) { FSessionObjectFactory = factory; }
    TConvertSessionObjectFactory *SessionObjectFactory() const { return FSessionObjectFactory; }

    // The program's arguments without the program itself, as the process got
    // them. When never set, those main() recorded (ProgramArguments).
    void SetArguments(const QStringList &arguments);

    // Prepare, then Process inside the guard. False when there are no
    // arguments or the processing raised (the error is logged on "cmdline").
    bool Execute();

    // One line per argument, unchanged ("name=value").
    const QStringList &Params() const { return FParams; }
    // The trimmed value of the first parameter whose name (the text before its
    // first "=") is Name, ignoring ASCII letter case; empty when none. An
    // argument without "=" has no name and never matches.
    QString ParamValue(const QString &name) const;
    // True when some parameter is named Name.
    bool HasParam(const QString &name) const;
    // The name of each parameter that has one, in order.
    QStringList ParamNames() const;

    QString LogFileName() const { return FLogFileName; }
    TLogger *CmdLineLogger() const { return FCmdLineLogger; }

protected:
    // The work of the subclass; the base does nothing and answers false.
    virtual bool Process();

private:
    bool Prepare();

    QStringList FArguments;
    bool FArgumentsSet = false;
    QStringList FParams;
    QString FLogFileName;
    TConvertSessionObjectFactory *FSessionObjectFactory = nullptr;
    TLogger *FCmdLineLogger = nullptr;
    std::unique_ptr<TFileLogAppender> FLogAppender;
};
