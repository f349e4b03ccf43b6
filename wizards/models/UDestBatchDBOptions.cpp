#include "wizards/models/UDestBatchDBOptions.h"


TDestBatchDBOptions::~TDestBatchDBOptions() = default;

const TSessionKeys<TDestBatchDBOptions> &TDestBatchDBOptions::Keys()
{
    using T = TDestBatchDBOptions;
    // Stored as the word; "0" and "1" are the radio items' positions that
    // older files hold. There is no default: an empty load type would run as
    // Append, while the page offers Replace first.
    const QString replace = QStringLiteral("Replace");
    const QString append = QStringLiteral("Append");
    const QString structOnly = QStringLiteral("Struct Only");
    static const TSessionKeys<T> keys = TSessionKeys<T>().Key(
        QStringLiteral("LoadType"), &T::LoadType,
        RequiredChoiceKeyForm({{replace, replace},
                               {append, append},
                               {structOnly, structOnly},
                               {QStringLiteral("0"), replace},
                               {QStringLiteral("1"), append}}));
    return keys;
}
