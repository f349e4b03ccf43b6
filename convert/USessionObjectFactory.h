// What the command line needs from the process's session object factory:
// whether a file is a session file, and the session, executor and outputer
// that run it without a window.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <memory>

class TOutputer;
class TSessionExecutor;
class TTaskSession;

class TSessionObjectFactory : public TObject
{
public:
    ~TSessionObjectFactory() override;

    virtual bool IsSessionFile(const QString &fileName) const = 0;
    virtual std::unique_ptr<TTaskSession> LoadSession(const QString &fileName) = 0;
    virtual std::unique_ptr<TSessionExecutor> NewExecutor(const QString &fileName) = 0;
    virtual std::unique_ptr<TOutputer> NewOutputer(const QString &fileName, const QString &logFileName) = 0;
};
