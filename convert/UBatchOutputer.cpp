/*
 * Gives the abstract result table its one out-of-line virtual destructor.
 */
#include "convert/UBatchOutputer.h"

TBatchOutputer::~TBatchOutputer() = default;
