/*
 * Holds the session pointer that derived executors run; the destructor does not delete it.
 */
#include "convert/USessionExecutor.h"

#include "convert/UOutputer.h"
#include "convert/UTaskSession.h"

TSessionExecutor::TSessionExecutor() = default;

TSessionExecutor::~TSessionExecutor() = default;

void TSessionExecutor::SetSession(TTaskSession *session)
{
    FSession = session;
}
