/*
 * Defines the abstract factory's destructor; derived classes supply the actual behaviour.
 */
#include "convert/USessionObjectFactory.h"

#include "convert/UOutputer.h"
#include "convert/USessionExecutor.h"
#include "convert/UTaskSession.h"

TSessionObjectFactory::~TSessionObjectFactory() = default;
