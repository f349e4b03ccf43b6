#include "UMockProgressMonitor.h"
