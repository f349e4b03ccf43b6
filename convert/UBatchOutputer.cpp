#include "UBatchOutputer.h"

TBatchOutputer::~TBatchOutputer() = default;
