/*
 * Names the date or time format of a text by its shape: a fixed table pairs each format name with
 * a regular expression, and the first row that matches gives the answer. Detect normalises the
 * value with PrepareValue, walks the compiled expressions, and uses the position of the match to
 * read the name from DateFormatRows. CompiledRows is built from that same table in the same order,
 * so one index serves both lists. The text table is shared by all threads, while the compiled list
 * belongs to the calling thread.
 */
#include "formats/UDateFormatDetector.h"

#include "platform/rtl/SysUtils.h"

#include <vector>

// Character classes such as [1|2] and [+|-] hold a literal "|" as well; the
// rows are searched, each anchored by its own "^" (and mostly "$"), and row 26
// accepts any character as its date separators. They are kept exactly so, since
// saved sessions name these formats and rely on which row wins.
const QList<TDateFormatRow> &DateFormatRows()
{
    // The date rows check shape and rough ranges, not the calendar: days run from 0 to 31, months
    // from 0 to 12 and hours from 0 to 24, so "31/02/2020" still counts as dd/mm/yyyy. A month
    // name is any run without digits, blanks, hyphens or backslashes, so "12 ABC 2020" is dd mon
    // yyyy. Matching is case-sensitive, and the literals T, Z, GMT, UTC and ISODATE are in
    // capitals because PrepareValue upper-cases the text; a row with a lower-case literal would
    // never match.
    static const QList<TDateFormatRow> rows = {
    {QStringLiteral("dd/mon/yyyy:hh24:mi:ss TZR"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])/([^\d\s\-\\]*)/(\d{4}):(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\s+[+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?$)re")}, // 1
    {QStringLiteral("mon dd yyyy hh:miAM"), QStringLiteral(R"re(^([^\d\s\-\\]*)\s+([1|2][0-9]|3[0-1]|0?[0-9])\s+(\d{4})\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9])([^\d\s]*)$)re")}, // 2
    {QStringLiteral("mm/dd/yyyy"), QStringLiteral(R"re(^(1[0-2]|0?[0-9])/([1|2][0-9]|3[0-1]|0?[0-9])/(\d{4})$)re")}, // 3
    {QStringLiteral("yyyy.mm.dd"), QStringLiteral(R"re(^(\d{4})\.(1[0-2]|0?[0-9])\.([1|2][0-9]|3[0-1]|0?[0-9])$)re")}, // 4
    {QStringLiteral("dd/mm/yyyy"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])/(1[0-2]|0?[0-9])/(\d{4})$)re")}, // 5
    {QStringLiteral("dd.mm.yyyy"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])\.(1[0-2]|0?[0-9])\.(\d{4})$)re")}, // 6
    {QStringLiteral("dd-mm-yyyy"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])-(1[0-2]|0?[0-9])-(\d{4})$)re")}, // 7
    {QStringLiteral("dd mon yyyy"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])\s+([^\d\s\-\\]*)\s+(\d{4})$)re")}, // 8
    {QStringLiteral("mon dd, yyyy"), QStringLiteral(R"re(^([^\d\s\-\\]*)\s+([1|2][0-9]|3[0-1]|0?[0-9]),\s+(\d{4})$)re")}, // 9
    {QStringLiteral("hh24:mi:ss"), QStringLiteral(R"re(^(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 10
    {QStringLiteral("mon dd yyyy hh:mi:ss:fffAM"), QStringLiteral(R"re(^([^\d\s\-\\]*)\s+([1|2][0-9]|3[0-1]|0?[0-9])\s+(\d{4})\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9]):(\d{3})([^\d\s]*)$)re")}, // 11
    {QStringLiteral("mm-dd-yyyy"), QStringLiteral(R"re(^(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])-(\d{4})$)re")}, // 12
    {QStringLiteral("yyyy/mm/dd"), QStringLiteral(R"re(^(\d{4})/(1[0-2]|0?[0-9])/([1|2][0-9]|3[0-1]|0?[0-9])$)re")}, // 13
    {QStringLiteral("yyyymmdd"), QStringLiteral(R"re(^(19|20)(\d{2})(1[0-2]|0[0-9])([1|2][0-9]|3[0-1]|0[0-9])$)re")}, // 14
    {QStringLiteral("yyyymmddhh24miss"), QStringLiteral(R"re(^(\d{4})(1[0-2]|0[0-9])([1|2][0-9]|3[0-1]|0[0-9])(2[0-4]|1[0-9]|0?[0-9])([0-5]?[0-9])(0?[0-9]|[1-5][0-9])$)re")}, // 15
    {QStringLiteral("dd mon yyyy hh24:mi:ss:fff"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])\s+([^\d\s\-\\]*)\s+(\d{4})\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9]):(\d{3})$)re")}, // 16
    {QStringLiteral("hh24:mi:ss:fff"), QStringLiteral(R"re(^(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9]):(\d{3})$)re")}, // 17
    {QStringLiteral("hh24:mi:ss AM"), QStringLiteral(R"re(^(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\s+([^\d\s]*)$)re")}, // 18
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 19
    {QStringLiteral("yyyy-mm-dd hh24:mi"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9])$)re")}, // 20
    {QStringLiteral("yyyymmdd hh24:mi:ss"), QStringLiteral(R"re(^(\d{4})(1[0-2]|0[0-9])([1|2][0-9]|3[0-1]|0[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 21
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.f"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d)$)re")}, // 22
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.ff"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{2})$)re")}, // 23
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.fff"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{3})$)re")}, // 24
    {QStringLiteral("yyyy-mm-ddThh24:mi:ss.fff"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])T(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{3})$)re")}, // 25
    {QStringLiteral("yyyy.mm.dd hh24:mi:ss.fff"), QStringLiteral(R"re(^(\d{4}).(1[0-2]|0?[0-9]).([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{3})$)re")}, // 26
    {QStringLiteral("yyyy mm dd hh24:mi:ss"), QStringLiteral(R"re(^(\d{4})\s+(1[0-2]|0?[0-9])\s+([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 27
    {QStringLiteral("mm/dd/yy"), QStringLiteral(R"re(^(1[0-2]|0?[0-9])/([1|2][0-9]|3[0-1]|0?[0-9])/(\d{2})$)re")}, // 28
    {QStringLiteral("yy.mm.dd"), QStringLiteral(R"re(^(\d{2})\.(1[0-2]|0?[0-9])\.([1|2][0-9]|3[0-1]|0?[0-9])$)re")}, // 29
    {QStringLiteral("dd/mm/yy"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])/(1[0-2]|0?[0-9])/(\d{2})$)re")}, // 30
    {QStringLiteral("dd.mm.yy"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])\.(1[0-2]|0?[0-9])\.(\d{2})$)re")}, // 31
    {QStringLiteral("dd-mm-yy"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])-(1[0-2]|0?[0-9])-(\d{2})$)re")}, // 32
    {QStringLiteral("dd mon yy"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])\s+([^\d\s\-\\]*)\s+(\d{2})$)re")}, // 33
    {QStringLiteral("mon dd, yy"), QStringLiteral(R"re(^([^\d\s\-\\]*)\s+([1|2][0-9]|3[0-1]|0?[0-9]),\s+(\d{2})$)re")}, // 34
    {QStringLiteral("mm-dd-yy"), QStringLiteral(R"re(^(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])-(\d{2})$)re")}, // 35
    {QStringLiteral("yy/mm/dd"), QStringLiteral(R"re(^(\d{2})/(1[0-2]|0?[0-9])/([1|2][0-9]|3[0-1]|0?[0-9])$)re")}, // 36
    {QStringLiteral("yymmdd"), QStringLiteral(R"re(^(\d{2})(1[0-2]|0[0-9])([1|2][0-9]|3[0-1]|0[0-9])$)re")}, // 37
    {QStringLiteral("yyyymm"), QStringLiteral(R"re(^(\d{4})(1[0-2]|0[0-9])$)re")}, // 38
    {QStringLiteral("yyyy-mm"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0[0-9])$)re")}, // 39
    {QStringLiteral("mm/dd/yy hh:mi:ss AM"), QStringLiteral(R"re(^(1[0-2]|0?[0-9])/([1|2][0-9]|3[0-1]|0?[0-9])/(\d{2})\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\s+([^\d\s]*)$)re")}, // 40
    {QStringLiteral("yyyy-mm-dd"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])$)re")}, // 41
    {QStringLiteral("dd/mm/yyyy hh24:mi:ss"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])/(1[0-2]|0?[0-9])/(\d{4})\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 42
    {QStringLiteral("mm.dd.yyyy hh24.mi.ss"), QStringLiteral(R"re(^(1[0-2]|0?[0-9])\.([1|2][0-9]|3[0-1]|0?[0-9])\.(\d{4})\s+(2[0-4]|1[0-9]|0?[0-9])\.([0-5]?[0-9])\.(0?[0-9]|[1-5][0-9])$)re")}, // 43
    {QStringLiteral("yyyy/mm/dd hh24:mi"), QStringLiteral(R"re(^(\d{4})/(1[0-2]|0?[0-9])/([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9])$)re")}, // 44
    {QStringLiteral("dd/mm/yyyy hh24:mi"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])/(1[0-2]|0?[0-9])/(\d{4})\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9])$)re")}, // 45
    {QStringLiteral("dd-mon-yy"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])-([^\d\s\-\\]*)-(\d{2})$)re")}, // 46
    {QStringLiteral("yyyy/mm/dd AM hh:mi:ss"), QStringLiteral(R"re(^(\d{4})/(1[0-2]|0?[0-9])/([1|2][0-9]|3[0-1]|0?[0-9])\s+([^\d\s]*)\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 47
    {QStringLiteral("yyyy-mm-dd AM hh:mi:ss"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+([^\d\s]*)\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 48
    {QStringLiteral("yyyy-mm-dd-hh24.mi.ss.ffffff"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])-(2[0-4]|1[0-9]|0?[0-9])\.([0-5]?[0-9])\.(0?[0-9]|[1-5][0-9])\.(\d{6})$)re")}, // 49
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.ffffff"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{6})$)re")}, // 50
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.fffffff"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{7})$)re")}, // 51
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.fffffffff"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{9})$)re")}, // 52
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.fffffff TZR"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{7})\s+[+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?$)re")}, // 53
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.ffffffTZR"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{6})[+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?$)re")}, // 54
    {QStringLiteral("dy, dd mon yyyy"), QStringLiteral(R"re(^\w{3},\s+([1|2][0-9]|3[0-1]|0?[0-9])\s+([^\d\s\-\\]*)\s+(\d{4})$)re")}, // 55
    {QStringLiteral("dy, dd mon yyyy hh24:mi:ss TZR"), QStringLiteral(R"re(^\w{3},\s+([1|2][0-9]|3[0-1]|0?[0-9])\s+([^\d\s\-\\]*)\s+(\d{4})\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\s+[+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?$)re")}, // 56
    {QStringLiteral("dy mon dd yyyy hh24:mi:ss GMTTZR"), QStringLiteral(R"re(^\w{3}\s+([^\d\s\-\\]*)\s+([1|2][0-9]|3[0-1]|0?[0-9])\s+(\d{4})\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\s+(GMT)[+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?$)re")}, // 57
    {QStringLiteral("dy mon dd hh24:mi:ss TZR yyyy"), QStringLiteral(R"re(^\w{3}\s+([^\d\s\-\\]*)\s+([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\s+[+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?\s+(\d{4})$)re")}, // 58
    {QStringLiteral("ISODate"), QStringLiteral(R"re(^ISODATE)re")}, // 59
    {QStringLiteral("yyyy-mm-dd hh24:mi:ssTZR"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])[+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?$)re")}, // 60
    {QStringLiteral("yyyy-mm-dd hh24:mi:ssZ"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])Z$)re")}, // 61
    {QStringLiteral("yyyy-mm-ddThh24:mi:ssZ"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])T(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])Z$)re")}, // 62
    {QStringLiteral("yyyy-mm-ddThh24:mi:ss.fffZ"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])T(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{3})Z$)re")}, // 63
    {QStringLiteral("yyyy-mm-ddThh24:mi:ss.ffffffZ"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])T(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{6})Z$)re")}, // 64
    {QStringLiteral("yyyy-mm-ddThh24:mi:ss.ffffff"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])T(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{6})$)re")}, // 65
    {QStringLiteral("yyyy-mm-ddThh24:mi:ss"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])T(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 66
    {QStringLiteral("yyyy-mm-ddThh24:mi:ssTZR"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])T(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])[+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?$)re")}, // 67
    {QStringLiteral("yyyy-mm-ddThh24:mi:ss.fffTZR"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])T(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\.(\d{3})[+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?$)re")}, // 68
    {QStringLiteral("dd.mm.yyyy."), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])\.(1[0-2]|0?[0-9])\.(\d{4})\.$)re")}, // 69
    {QStringLiteral("dd.mm.yyyy. hh24:mi:ss"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])\.(1[0-2]|0?[0-9])\.(\d{4})\.\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 70
    {QStringLiteral("dd.mm.yyyy hh24:mi:ss"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])\.(1[0-2]|0?[0-9])\.(\d{4})\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 71
    {QStringLiteral("yyyy/mm/dd hh24:mi:ss"), QStringLiteral(R"re(^(\d{4})/(1[0-2]|0?[0-9])/([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 72
    {QStringLiteral("mm/dd/yy hh24:mi:ss"), QStringLiteral(R"re(^(1[0-2]|0?[0-9])/([1|2][0-9]|3[0-1]|0?[0-9])/(\d{2})\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 73
    {QStringLiteral("dd-mm-yy hh24:mi"), QStringLiteral(R"re(^(\d{2})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9])$)re")}, // 74
    {QStringLiteral("mm/dd/yyyy hh:mi:ss AM"), QStringLiteral(R"re(^(1[0-2]|0?[0-9])/([1|2][0-9]|3[0-1]|0?[0-9])/(\d{4})\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\s+([^\d\s]*)$)re")}, // 75
    {QStringLiteral("dd/mm/yyyy hh:mi:ss AM"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])/(1[0-2]|0?[0-9])/(\d{4})\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\s+([^\d\s]*)$)re")}, // 76
    {QStringLiteral("mm/dd/yy hh:mi AM"), QStringLiteral(R"re(^(1[0-2]|0?[0-9])/([1|2][0-9]|3[0-1]|0?[0-9])/(\d{2})\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9])\s+([^\d\s]*)$)re")}, // 77
    {QStringLiteral("dd/mm/yyyy hh24.mi"), QStringLiteral(R"re(^([1|2][0-9]|3[0-1]|0?[0-9])/(1[0-2]|0?[0-9])/(\d{4})\s+(2[0-4]|1[0-9]|0?[0-9])\.([0-5]?[0-9])$)re")}, // 78
    {QStringLiteral("yyyy_mm_dd_hh24:mi:ss"), QStringLiteral(R"re(^(\d{4})_(1[0-2]|0?[0-9])_([1|2][0-9]|3[0-1]|0?[0-9])_(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 79
    {QStringLiteral("yyyy_mm_dd hh24:mi:ss"), QStringLiteral(R"re(^(\d{4})_(1[0-2]|0?[0-9])_([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 80
    {QStringLiteral("yyyy_mm_dd hh24_mi_ss"), QStringLiteral(R"re(^(\d{4})_(1[0-2]|0?[0-9])_([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9])_([0-5]?[0-9])_(0?[0-9]|[1-5][0-9])$)re")}, // 81
    {QStringLiteral("yyyy:mm:dd"), QStringLiteral(R"re(^(\d{4}):(1[0-2]|0?[0-9]):([1|2][0-9]|3[0-1]|0?[0-9])$)re")}, // 82
    {QStringLiteral("yyyy:mm:dd hh24:mi:ss"), QStringLiteral(R"re(^(\d{4}):(1[0-2]|0?[0-9]):([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])$)re")}, // 83
    {QStringLiteral("yyyy:mm:dd hh24:mi:ssTZR"), QStringLiteral(R"re(^(\d{4}):(1[0-2]|0?[0-9]):([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])[+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?$)re")}, // 84
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss UTC"), QStringLiteral(R"re(^(\d{4})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9]):(0?[0-9]|[1-5][0-9])\s+(UTC)$)re")}, // 85
    {QStringLiteral("Excel Time"), QStringLiteral(R"re(^0\.(\d*)$)re")}, // 86
    {QStringLiteral("Excel Date"), QStringLiteral(R"re(^(\d{1,5})$)re")}, // 87
    {QStringLiteral("Excel DateTime"), QStringLiteral(R"re(^(\d{1,5})\.(\d*)$)re")}, // 88
    };
    // Row order settles values that fit several rows. "01/02/2020" is mm/dd/yyyy (row 3), and only
    // a first number above 12, as in "13/02/2020", reaches dd/mm/yyyy (row 5). With dashes it is
    // the reverse: "01-02-2020" is dd-mm-yyyy (row 7), and "01-13-2020" falls through to row 12.
    // "01.02.03" is yy.mm.dd (row 29), while "31.12.99" fails there on day 99 and becomes dd.mm.yy
    // (row 31). "201201" is yymmdd (row 37), but "202001" has no month 20 and becomes yyyymm (row
    // 38).
    return rows;
}

namespace {

// Compiling the table costs milliseconds, so it is done once per thread and
// shared by that thread's detectors; a compiled expression object is never
// used by two threads at once.
const std::vector<QRegularExpression> &CompiledRows()
{
    // The lambda runs on a thread's first call and its result stays until that thread ends, so
    // each new thread pays for the compilation once. Being const, the list cannot drift from the
    // table afterwards.
    thread_local const std::vector<QRegularExpression> compiled = [] {
        std::vector<QRegularExpression> list;
        // Room for all rows is taken at once, so the vector does not reallocate while it grows.
        list.reserve(DateFormatRows().size());
        // Rows are added in table order with none skipped. Detect relies on this: it finds a
        // position in this list and reads the format name at the same position in DateFormatRows,
        // so leaving out or moving a row here would return another row's name.
        for (const TDateFormatRow &row : DateFormatRows()) {
            list.emplace_back(row.Expression);
            // Compiles the pattern now, with JIT where it is enabled, instead of leaving that work
            // to the first matches. The cost thus falls on the building of the list and not on the
            // values tested later.
            list.back().optimize();
        }
        return list;
    }();
    return compiled;
}

} // namespace

// Construction stays cheap: it touches the text table only, and no expression is compiled until
// Detect or Expression is first called on a thread.
TDateFormatDetector::TDateFormatDetector()
{
    InitFormatTable();
}

// Sets the count to 88 with the present table. Detect takes its bound from the compiled list
// itself, so a row added to DateFormatRows takes part in detection without any change here.
void TDateFormatDetector::InitFormatTable()
{
    // The table is constant; the detector only keeps its row count.
    m_rowCount = int(DateFormatRows().size());
}

// The index counts from 0, whereas the numbers beside the table rows count from 1: mm/dd/yyyy,
// marked 3, is index 2. The reference points into the calling thread's own list, so it must not be
// handed to another thread or kept after this thread ends.
const QRegularExpression &TDateFormatDetector::Expression(int index) const
{
    // The access is checked: an index past the last row throws std::out_of_range, and so does a
    // negative one, since the cast turns it into a very large number.
    return CompiledRows().at(size_t(index));
}

// Brings a raw value into the form the table expects. For example, a value of '2020-01-02' in
// single quotes with blanks around it loses the blanks, then the quotes, and matches row 41,
// yyyy-mm-dd.
QString TDateFormatDetector::PrepareValue(const QString &value)
{
    // Trimming comes before the unquoting so that the quotes stand at the very ends of the text.
    // Blanks inside the quotes are not trimmed afterwards, and a leading one can keep a row
    // anchored by "^" from matching.
    QString text = UpperCase(Trim(value));
    // Double quotes go first, then single ones, so a value in single quotes wrapped in double
    // quotes loses both layers. With the nesting the other way round only the outer single quotes
    // go, and the double quotes stay in the text.
    text = AnsiDequotedStr(text, QLatin1Char('"'));
    text = AnsiDequotedStr(text, QLatin1Char('\''));
    return text;
}

// Judges one value alone, so an ambiguous text gets the name of its earliest row, whatever other
// values of the same column look like. The result is the name as spelled in the table, not the
// prepared text: a value starting with "isodate" in any case gives "ISODate".
QString TDateFormatDetector::Detect(const QString &value) const
{
    const QString text = PrepareValue(value);
    // Fetched once before the loop, which keeps the per-thread lookup out of each step.
    const std::vector<QRegularExpression> &expressions = CompiledRows();
    // Stopping at the first hit matters for the time zone rows, whose sign is optional.
    // "2020-01-02 03:04:05" would also fit row 60, with 0 as the seconds and 5 as the offset, but
    // row 19 comes first. Likewise a fraction of 1234567 would fit row 54 as six digits and offset
    // 7, but row 51 takes it. "0.5" fits both row 86 and row 88, and is therefore Excel Time,
    // while "43831.5" is Excel DateTime.
    for (size_t i = 0; i < expressions.size(); ++i) {
        // Only the fact of a match counts; the captured groups are not read here.
        if (expressions[i].match(text).hasMatch())
            return DateFormatRows().at(int(i)).Format;
    }
    // Reached after every row has failed, so an undetectable value costs the full 88 tests. An
    // empty value ends here, since no row accepts empty text. So does "18991231": row 14 wants a
    // year starting with 19 or 20, row 15 needs time digits as well, and row 87 takes at most five
    // digits.
    return CannotDetectFormat;
}
