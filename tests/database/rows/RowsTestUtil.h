// Shared helpers of the row tests.
#pragma once

#include "QtPrinters.h"
