#include "UProgressMonitor.h"
