// An outputer for runs in tests: it keeps what the run says and what fails,
// and shows nothing.
#pragma once

#include "convert/UConvertOutputer.h"
#include "convert/UConvertStatus.h"

#include <QStringList>

namespace testsupport {

class QuietOutputer : public TConvertOutputer
{
public:
    QStringList Lines;
    void Output(const QString &text) override { Lines << text; }
    void OnError(TConvertStatus *status) override { Lines << status->LastError; }
    void OnMessage(TConvertStatus *) override {}
    void OnStart(TConvertStatus *) override {}
    void OnEnd(TConvertStatus *) override {}
    void OnProgress(TConvertStatus *) override {}
};

} // namespace testsupport
