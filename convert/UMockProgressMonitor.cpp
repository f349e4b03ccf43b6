#include "convert/UMockProgressMonitor.h"
