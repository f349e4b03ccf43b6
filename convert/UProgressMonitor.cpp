#include "convert/UProgressMonitor.h"
