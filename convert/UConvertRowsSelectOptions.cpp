/*
 * Holds the row-range choice of a session and the table of keys through which it is saved, loaded
 * and compared.
 */
#include "convert/UConvertRowsSelectOptions.h"

#include "platform/rtl/SysUtils.h"

#include <limits>

TConvertRowsSelectOptions::TConvertRowsSelectOptions() = default;
TConvertRowsSelectOptions::~TConvertRowsSelectOptions() = default;

bool TConvertRowsSelectOptions::IsPartRows() const
{
    // Lowering the case lets "Part" from the key table and "PART" both match; an empty type gives
    // false, so all rows are read.
    return LowerCase(LoadRowsType) == QStringLiteral("part");
}

const TSessionKeys<TConvertRowsSelectOptions> &TConvertRowsSelectOptions::Keys()
{
    using T = TConvertRowsSelectOptions;
    // A negative count loads (the page shows it as 0) and is refused when
    // a row range is made of it.
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    // Built on the first call and then shared: the table holds member pointers, not values, so one
    // table serves each object.
    static const TSessionKeys<T> keys =
        TSessionKeys<T>()
            .Key(QStringLiteral("LoadRowsType"), &T::LoadRowsType,
                 ChoiceKeyForm({{QStringLiteral("All"), QStringLiteral("All")},
                                {QStringLiteral("Part"), QStringLiteral("Part")}},
                               QString()))
            .Key(QStringLiteral("LoadRows"), &T::LoadRows, IntegerKeyForm(lowest, highest, 0))
            .Key(QStringLiteral("SkipRows"), &T::SkipRows, IntegerKeyForm(lowest, highest, 0));
    return keys;
}
