/*
 * Ties the session keys ErrorsToAllow and LogFile to the members that hold their values.
 */
#include "convert/UConvertMiscOptions.h"

#include <limits>

namespace {
constexpr int kLoadedErrorsToAllow = 50;
}

TConvertMiscOptions::TConvertMiscOptions() = default;
TConvertMiscOptions::~TConvertMiscOptions() = default;

const TSessionKeys<TConvertMiscOptions> &TConvertMiscOptions::Keys()
{
    using T = TConvertMiscOptions;
    // Built on the first call and shared by all later ones. The range starts at 0 because 0 means
    // no limit.
    static const TSessionKeys<T> keys =
        TSessionKeys<T>()
            .Key(QStringLiteral("ErrorsToAllow"), &T::ErrorsToAllow,
                 IntegerKeyForm(0, std::numeric_limits<int>::max(), kLoadedErrorsToAllow))
            .Key(QStringLiteral("LogFile"), &T::LogFile, TextKeyForm());
    return keys;
}
