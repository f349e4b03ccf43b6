#include "USessionObjectFactory.h"

#include "UOutputer.h"
#include "USessionExecutor.h"
#include "UTaskSession.h"

TSessionObjectFactory::~TSessionObjectFactory() = default;
