#include "UConvertItemIntf.h"

TBadFileCreatorIntf::~TBadFileCreatorIntf() = default;
TConvertItemIntf::~TConvertItemIntf() = default;
