#include "USessionExecutor.h"

#include "UOutputer.h"
#include "UTaskSession.h"

TSessionExecutor::TSessionExecutor() = default;

TSessionExecutor::~TSessionExecutor() = default;

void TSessionExecutor::SetSession(TTaskSession *Session)
{
    FSession = Session;
}
