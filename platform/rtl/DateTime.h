// The run-time library's date-time value, apart from its functions
// (SysUtils.h): days since 1899-12-30, the fraction the time of day. For
// dates before that day the fraction still counts forward from midnight.
#pragma once

using TDateTime = double;

constexpr int MSecsPerDay = 24 * 60 * 60 * 1000;
