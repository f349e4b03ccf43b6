/*
 * Gives both interfaces of the record loop their out-of-line virtual destructors.
 */
#include "convert/UConvertItemIntf.h"

TBadFileCreatorIntf::~TBadFileCreatorIntf() = default;
TConvertItemIntf::~TConvertItemIntf() = default;
