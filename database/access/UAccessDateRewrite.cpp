/*
 * Rewrites date texts, by the name of their format, into shapes the Access engine reads as
 * intended. RewriteSpecial looks the format up in Kinds and applies that kind's rule, while
 * RewriteNumericDate serves plain numeric formats with a four-digit year. Both hand a value back
 * unchanged when its format is not theirs, and many rules do so when the value does not fit.
 * SpecialFormatList and Kinds name the same formats and must stay in step. The functions keep no
 * state besides constant tables built at first use.
 */
#include "database/access/UAccessDateRewrite.h"

#include <QRegularExpression>

#include "platform/rtl/SysUtils.h"

#include <QHash>

namespace AccessDate {

namespace {

// Positions in the rewrite table are 1-based character positions; these read
// them with the clamping of Copy, so short values never index out of range.
QString Chars(const QString &v, int from, int to)
{
    // Both ends are included: positions 5 to 6 of "20201013" become mid(4, 2), which is "10".
    return v.mid(from - 1, to - from + 1);
}

QString ReplaceAll(QString v, QChar from, QChar to)
{
    // v is taken by value, so the replacement changes this copy and not the caller's text.
    return v.replace(from, to);
}

// The first occurrence of `from` replaced by `to`; unchanged when absent.
QString ReplaceFirst(const QString &v, const QString &from, const QString &to)
{
    // Nested calls use this to treat successive separators differently, since each call finds the
    // first one still left.
    const qsizetype at = v.indexOf(from);
    if (at < 0)
        return v;
    QString out = v;
    out.replace(at, from.size(), to);
    return out;
}

qsizetype FirstBlank(const QString &v)
{
    return v.indexOf(QLatin1Char(' '));
}

// "d.m.y" (or "d.m.y.") as "y-m-d"; empty when the date part does not have
// its three parts.
QString DottedDayFirstToIso(const QString &datePart, bool trailingDot)
{
    // "13.10.2020." splits into four parts with an empty last one, which is how the trailing dot
    // is recognised.
    QStringList parts = datePart.split(QLatin1Char('.'));
    if (trailingDot) {
        if (parts.size() != 4 || !parts.last().isEmpty())
            return QString();
        parts.removeLast();
    }
    if (parts.size() != 3)
        return QString();
    // Parts are only reordered, not padded: "1.2.2020" becomes "2020-2-1".
    return parts.at(2) + QLatin1Char('-') + parts.at(1) + QLatin1Char('-') + parts.at(0);
}

// One value per rewrite rule; formats that differ only in their separator or zone can share one.
enum class Kind {
    DotsToDashes,
    Yyyymmdd,
    Yyyymm,
    Yymmdd,
    DayFirstYy,
    YyDots,
    YySlashes,
    DdMonYy,
    MonDdYy,
    IsoT,
    MdyDotted,
    DmyDottedTime,
    YyyymmddTime,
    UnderscoreT,
    UnderscoreTime,
    UnderscoreAll,
    DashDotted6,
    DotTime2,
    DotDate3,
    Compact14,
    DmyTrailingDot,
    DmyTrailingDotTime,
    ColonDate,
    ColonDateTime,
    UnixStyle,
    ApacheStyle,
    Utc,
};

// The lookup is exact and case-sensitive. A format listed in SpecialFormatList but absent here
// would pass through RewriteSpecial unchanged.
const QHash<QString, Kind> &Kinds()
{
    static const QHash<QString, Kind> kinds = {
        {QStringLiteral("yyyy.mm.dd"), Kind::DotsToDashes},
        {QStringLiteral("dd.mm.yyyy"), Kind::DotsToDashes},
        {QStringLiteral("yyyymmdd"), Kind::Yyyymmdd},
        {QStringLiteral("yyyymm"), Kind::Yyyymm},
        {QStringLiteral("yymmdd"), Kind::Yymmdd},
        {QStringLiteral("dd/mm/yy"), Kind::DayFirstYy},
        {QStringLiteral("dd.mm.yy"), Kind::DayFirstYy},
        {QStringLiteral("dd-mm-yy"), Kind::DayFirstYy},
        {QStringLiteral("yy.mm.dd"), Kind::YyDots},
        {QStringLiteral("yy/mm/dd"), Kind::YySlashes},
        {QStringLiteral("dd mon yy"), Kind::DdMonYy},
        {QStringLiteral("mon dd, yy"), Kind::MonDdYy},
        {QStringLiteral("yyyy-mm-ddThh24:mi:ss.fff"), Kind::IsoT},
        {QStringLiteral("mm.dd.yyyy hh24.mi.ss"), Kind::MdyDotted},
        {QStringLiteral("dd.mm.yyyy hh24:mi:ss"), Kind::DmyDottedTime},
        {QStringLiteral("yyyy_mm_dd_hh24:mi:ss"), Kind::UnderscoreT},
        {QStringLiteral("yyyy_mm_dd hh24:mi:ss"), Kind::UnderscoreTime},
        {QStringLiteral("yyyy_mm_dd hh24_mi_ss"), Kind::UnderscoreAll},
        {QStringLiteral("yyyymmdd hh24:mi:ss"), Kind::YyyymmddTime},
        {QStringLiteral("yyyy-mm-dd-hh24.mi.ss.ffffff"), Kind::DashDotted6},
        {QStringLiteral("yyyy-mm-dd hh24.mi.ss.ff"), Kind::DotTime2},
        {QStringLiteral("yyyy.mm.dd hh24:mi:ss.fff"), Kind::DotDate3},
        {QStringLiteral("yyyymmddhh24miss"), Kind::Compact14},
        {QStringLiteral("dd.mm.yyyy."), Kind::DmyTrailingDot},
        {QStringLiteral("dd.mm.yyyy. hh24:mi:ss"), Kind::DmyTrailingDotTime},
        {QStringLiteral("yyyy:mm:dd"), Kind::ColonDate},
        {QStringLiteral("yyyy:mm:dd hh24:mi:ss"), Kind::ColonDateTime},
        {QStringLiteral("yyyy:mm:dd hh24:mi:ssTZR"), Kind::ColonDateTime},
        {QStringLiteral("dy mon dd hh24:mi:ss TZR yyyy"), Kind::UnixStyle},
        {QStringLiteral("dd/mon/yyyy:hh24:mi:ss TZR"), Kind::ApacheStyle},
        {QStringLiteral("yyyy-mm-dd hh24:mi:ss UTC"), Kind::Utc},
    };
    return kinds;
}

// Swaps day and year around the month: "13 Oct 20" has blanks at 2 and 6 and becomes "20 Oct 13".
// Without a second blank the value is returned as it came.
QString RewriteDdMonYy(const QString &v)
{
    const qsizetype b1 = FirstBlank(v);
    const qsizetype b2 = b1 < 0 ? -1 : v.indexOf(QLatin1Char(' '), b1 + 1);
    if (b2 < 0)
        return v;
    return v.right(2) + QLatin1Char(' ') + Trim(v.mid(b1 + 1, b2 - b1 - 1)) + QLatin1Char(' ')
        + Trim(v.left(b1));
}

// "Oct 13, 20" has its blank at 3 and its comma at 6 and becomes "20 Oct 13". The blank must come
// before the comma, as it separates month from day.
QString RewriteMonDdYy(const QString &v)
{
    const qsizetype comma = v.indexOf(QLatin1Char(','));
    const qsizetype blank = FirstBlank(v);
    if (comma < 0 || blank < 0 || blank > comma)
        return v;
    return Trim(v.mid(comma + 1)) + QLatin1Char(' ') + Trim(v.left(blank)) + QLatin1Char(' ')
        + Trim(v.mid(blank + 1, comma - blank - 1));
}

QString RewriteUnixStyle(const QString &v)
{
    // "Tue Oct 13 10:11:12 +0200 2020": the year moves in front of the time.
    if (v.size() < 20)
        return v;
    // The parts are cut from the right at fixed widths: Y is "2020", Z is "+0200", D is "Tue Oct
    // 13 10:11:12" and T is "10:11:12". Working from the right leaves the length of the day and
    // month text free.
    const QString Y = v.right(4);
    const QString R = v.left(v.size() - 5);
    const QString Z = R.right(5);
    const QString D = R.left(R.size() - 6);
    const QString T = D.right(8);
    // A blank takes the time's place in D, giving "Tue Oct 13  2020 10:11:12 +0200" with two
    // blanks before the year. Day name and zone stay in the value.
    return ReplaceFirst(D, T, QStringLiteral(" ")) + Y + QLatin1Char(' ') + T + QLatin1Char(' ') + Z;
}

} // namespace

// The returned reference stays valid, as the list is static. A new entry also needs its rule in
// Kinds.
const QStringList &SpecialFormatList()
{
    static const QStringList list = {
        QStringLiteral("yyyy.mm.dd"),
        QStringLiteral("dd.mm.yyyy"),
        QStringLiteral("yyyymmdd"),
        QStringLiteral("yyyymm"),
        QStringLiteral("yymmdd"),
        QStringLiteral("dd/mm/yy"),
        QStringLiteral("dd.mm.yy"),
        QStringLiteral("dd-mm-yy"),
        QStringLiteral("yy.mm.dd"),
        QStringLiteral("yy/mm/dd"),
        QStringLiteral("dd mon yy"),
        QStringLiteral("mon dd, yy"),
        QStringLiteral("yyyy-mm-ddThh24:mi:ss.fff"),
        QStringLiteral("mm.dd.yyyy hh24.mi.ss"),
        QStringLiteral("dd.mm.yyyy hh24:mi:ss"),
        QStringLiteral("yyyy_mm_dd_hh24:mi:ss"),
        QStringLiteral("yyyy_mm_dd hh24:mi:ss"),
        QStringLiteral("yyyy_mm_dd hh24_mi_ss"),
        QStringLiteral("yyyymmdd hh24:mi:ss"),
        QStringLiteral("yyyy-mm-dd-hh24.mi.ss.ffffff"),
        QStringLiteral("yyyy-mm-dd hh24.mi.ss.ff"),
        QStringLiteral("yyyy.mm.dd hh24:mi:ss.fff"),
        QStringLiteral("yyyymmddhh24miss"),
        QStringLiteral("dd.mm.yyyy."),
        QStringLiteral("dd.mm.yyyy. hh24:mi:ss"),
        QStringLiteral("yyyy:mm:dd"),
        QStringLiteral("yyyy:mm:dd hh24:mi:ss"),
        QStringLiteral("yyyy:mm:dd hh24:mi:ssTZR"),
        QStringLiteral("dy mon dd hh24:mi:ss TZR yyyy"),
        QStringLiteral("dd/mon/yyyy:hh24:mi:ss TZR"),
        QStringLiteral("yyyy-mm-dd hh24:mi:ss UTC"),
    };
    return list;
}

// The value is split at its first blank into date and time; without a blank, datePart is the whole
// value and timePart is empty. Rules that need a time test blank for that reason. The length tests
// keep a value of another shape from being cut at the wrong positions.
QString RewriteSpecial(const QString &format, const QString &v)
{
    const auto found = Kinds().constFind(format);
    if (found == Kinds().constEnd())
        return v;
    const qsizetype L = v.size();
    const qsizetype blank = FirstBlank(v);
    const QString datePart = blank < 0 ? v : v.left(blank);
    const QString timePart = blank < 0 ? QString() : v.mid(blank + 1);
    const QChar dash = QLatin1Char('-');
    switch (found.value()) {
    // The order of the parts stays: "13.10.2020" becomes "13-10-2020", which the engine reads day
    // first because of the dashes.
    case Kind::DotsToDashes:
        return ReplaceAll(v, QLatin1Char('.'), dash);
    case Kind::Yyyymmdd:
        if (L != 8)
            return v;
        return Chars(v, 1, 4) + dash + Chars(v, 5, 6) + dash + Chars(v, 7, 8);
    // A month alone is no full date, so the first day is added: "202010" becomes "2020-10-01".
    case Kind::Yyyymm:
        return Chars(v, 1, 4) + dash + Chars(v, 5, 6) + QStringLiteral("-01");
    case Kind::Yymmdd:
        if (L != 6)
            return v;
        return Chars(v, 1, 2) + dash + Chars(v, 3, 4) + dash + Chars(v, 5, 6);
    // Reading by position serves all three separators: "13/10/20", "13.10.20" and "13-10-20" each
    // give "20-10-13".
    case Kind::DayFirstYy:
        if (L != 8)
            return v;
        return Chars(v, 7, 8) + dash + Chars(v, 4, 5) + dash + Chars(v, 1, 2);
    case Kind::YyDots:
        return L == 8 ? ReplaceAll(v, QLatin1Char('.'), dash) : v;
    case Kind::YySlashes:
        return L == 8 ? ReplaceAll(v, QLatin1Char('/'), dash) : v;
    // Nine characters is the length of "13 Oct 20".
    case Kind::DdMonYy:
        return L >= 9 ? RewriteDdMonYy(v) : v;
    // Nine characters is the shortest form, with a one-digit day: "Oct 3, 20".
    case Kind::MonDdYy:
        return L >= 9 ? RewriteMonDdYy(v) : v;
    case Kind::IsoT:
        return ReplaceAll(v, QLatin1Char('T'), QLatin1Char(' '));
    // Slashes are chosen because the engine reads them month first: "10.13.2020 10.11.12" becomes
    // "10/13/2020 10:11:12".
    case Kind::MdyDotted:
        if (blank < 0)
            return v;
        return ReplaceAll(datePart, QLatin1Char('.'), QLatin1Char('/')) + QLatin1Char(' ')
            + ReplaceAll(timePart, QLatin1Char('.'), QLatin1Char(':'));
    // "13.10.2020 10:11:12" becomes "2020-10-13 10:11:12"; a date part without exactly three parts
    // leaves the value unchanged.
    case Kind::DmyDottedTime: {
        if (blank < 0)
            return v;
        const QString d = DottedDayFirstToIso(datePart, false);
        return d.isEmpty() ? v : d + QLatin1Char(' ') + timePart;
    }
    case Kind::YyyymmddTime:
        if (blank < 0)
            return v;
        return Chars(datePart, 1, 4) + dash + Chars(datePart, 5, 6) + dash + Chars(datePart, 7, 8)
            + QLatin1Char(' ') + timePart;
    // The innermost call runs first, so the first two underscores become dashes and the third a
    // blank: "2020_10_13_10:11:12" gives "2020-10-13 10:11:12".
    case Kind::UnderscoreT: {
        const QString u = QStringLiteral("_");
        return ReplaceFirst(ReplaceFirst(ReplaceFirst(v, u, QStringLiteral("-")), u, QStringLiteral("-")),
                            u, QStringLiteral(" "));
    }
    case Kind::UnderscoreTime: {
        const QString u = QStringLiteral("_");
        return ReplaceFirst(ReplaceFirst(v, u, QStringLiteral("-")), u, QStringLiteral("-"));
    }
    // The date's two underscores must go first; the next two found are then those of the time and
    // become colons.
    case Kind::UnderscoreAll: {
        const QString u = QStringLiteral("_");
        QString r = ReplaceFirst(ReplaceFirst(v, u, QStringLiteral("-")), u, QStringLiteral("-"));
        return ReplaceFirst(ReplaceFirst(r, u, QStringLiteral(":")), u, QStringLiteral(":"));
    }
    // Chars counts from 1 and mid from 0, so the first takes the ten characters of the date and
    // the second starts just after the dash that follows it.
    case Kind::DashDotted6:
        if (L <= 18)
            return v;
        return Chars(v, 1, 10) + QLatin1Char(' ') + v.mid(11);
    // 22 is 19 characters of date and time, a dot and two fraction digits; left(19) drops the
    // fraction. RewriteCutsFraction tests the same length and must change with it.
    case Kind::DotTime2:
        return L >= 22 ? v.left(19) : v;
    // Cut before replacing, so only the date's dots are left to become dashes: "2020.10.13
    // 10:11:12.123" gives "2020-10-13 10:11:12".
    case Kind::DotDate3:
        return L >= 22 ? ReplaceAll(v.left(19), QLatin1Char('.'), dash) : v;
    // "20201013101112" becomes "2020-10-13 10:11:12".
    case Kind::Compact14:
        return Chars(v, 1, 4) + dash + Chars(v, 5, 6) + dash + Chars(v, 7, 8) + QLatin1Char(' ')
            + Chars(v, 9, 10) + QLatin1Char(':') + Chars(v, 11, 12) + QLatin1Char(':') + Chars(v, 13, 14);
    case Kind::DmyTrailingDot: {
        const QString d = DottedDayFirstToIso(v, true);
        return d.isEmpty() ? v : d;
    }
    case Kind::DmyTrailingDotTime: {
        if (blank < 0)
            return v;
        const QString d = DottedDayFirstToIso(datePart, true);
        return d.isEmpty() ? v : d + QLatin1Char(' ') + timePart;
    }
    case Kind::ColonDate:
        return ReplaceAll(v, QLatin1Char(':'), dash);
    // Only the date part is changed, as the time needs its colons. A zone after the time stays in
    // timePart.
    case Kind::ColonDateTime:
        if (blank < 0)
            return v;
        return ReplaceAll(datePart, QLatin1Char(':'), dash) + QLatin1Char(' ') + timePart;
    case Kind::UnixStyle:
        return RewriteUnixStyle(v);
    // The first colon is the one between date and time: "13/Oct/2020:10:11:12 +0200" becomes
    // "13/Oct/2020 10:11:12 +0200".
    case Kind::ApacheStyle: {
        const qsizetype colon = v.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return v;
        return v.left(colon) + QLatin1Char(' ') + v.mid(colon + 1);
    }
    case Kind::Utc: {
        const qsizetype at = v.indexOf(QStringLiteral(" UTC"));
        return at < 0 ? v : v.left(at);
    }
    }
    return v;
}

namespace {

// The three date parts of a plain four-digit-year format and its separator;
// false for any other format.
bool NumericDateShape(const QString &format, QStringList &order, QString &separator)
{
    // The \2 demands the same separator in both places, so "dd/mm-yyyy" does not match. The last
    // group allows a time after a blank.
    static const QRegularExpression shape(
        QStringLiteral(R"(^(dd|mm|yyyy)([/.\-])(dd|mm|yyyy)\2(dd|mm|yyyy)(\s.*)?$)"));
    const QRegularExpressionMatch f = shape.match(format);
    if (!f.hasMatch())
        return false;
    // Group 2 is the separator, so the date parts are groups 1, 3 and 4.
    order = {f.captured(1), f.captured(3), f.captured(4)};
    separator = f.captured(2);
    // Year, month and day with dashes is the shape the engine reads as it is.
    const bool iso = separator == QLatin1String("-") && order.first() == QLatin1String("yyyy")
        && order.at(1) == QLatin1String("mm");
    // removeDuplicates returns how many entries it removed; anything but 0 means a part occurs
    // twice, as in "dd/dd/yyyy", and the format is refused.
    return !iso && order.removeDuplicates() == 0;
}

} // namespace

bool IsNumericDateFormat(const QString &format)
{
    QStringList order;
    QString separator;
    return NumericDateShape(format, order, separator);
}

// Reorders the value by the format's parts: "3/7/2020 10:11" under "mm/dd/yyyy hh24:mi" becomes
// "2020-03-07 10:11". A value that does not fit the format is returned whole, never half
// rewritten.
QString RewriteNumericDate(const QString &format, const QString &value)
{
    // The engine reads a numeric date text by its own rules (month first with
    // slashes, day first with dashes), whatever format the user chose; the
    // special formats above are rewritten for the same reason.
    QStringList order;
    QString separator;
    if (!NumericDateShape(format, order, separator))
        return value;
    const qsizetype blank = FirstBlank(value);
    const QString datePart = blank < 0 ? value : value.left(blank);
    const QStringList parts = datePart.split(separator);
    if (parts.size() != 3)
        return value;
    QString day, month, year;
    for (int i = 0; i < 3; ++i) {
        const QString &part = parts.at(i);
        bool digits = !part.isEmpty();
        for (const QChar c : part)
            digits = digits && c.isDigit();
        const bool isYear = order.at(i) == QLatin1String("yyyy");
        // The year needs exactly four digits, day and month one or two. Calendar ranges are not
        // tested.
        if (!digits || part.size() > (isYear ? 4 : 2) || (isYear && part.size() != 4))
            return value;
        (isYear ? year : order.at(i) == QLatin1String("mm") ? month : day) = part.rightJustified(2, QLatin1Char('0'));
    }
    // mid(blank) starts at the blank itself, so the time follows the date without an added
    // separator.
    return year + QLatin1Char('-') + month + QLatin1Char('-') + day + (blank < 0 ? QString() : value.mid(blank));
}

// Tells, from the value before its rewrite, whether RewriteSpecial will cut the fraction. The two
// formats are those of DotTime2 and DotDate3.
bool RewriteCutsFraction(const QString &format, const QString &value)
{
    if (value.size() < 22)
        return false;
    return format == QStringLiteral("yyyy-mm-dd hh24.mi.ss.ff")
        || format == QStringLiteral("yyyy.mm.dd hh24:mi:ss.fff");
}

bool HasTSeparator(const QString &format)
{
    // The test is case-sensitive and needs the "T" right after the day, so the "T" of "TZR" after
    // a blank does not count.
    return format.contains(QStringLiteral("ddT")) || format.contains(QStringLiteral("ISODate"));
}

// "yyyy-mm-dd hh24:mi:ss.fff" is shown as "yyyy-mm-dd hh:mi:ss.nnn".
QString FormatToDisplay(const QString &format)
{
    QString d = format;
    d.replace(QStringLiteral("hh24"), QStringLiteral("hh"));
    d.replace(QLatin1Char('f'), QLatin1Char('n'));
    return d;
}

} // namespace AccessDate
