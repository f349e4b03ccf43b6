// Shared helpers of the row tests.
#pragma once

#include "tests/support/QtPrinters.h"
