/*
 * Gives destination containers their default answers about item names.
 */
#include "wizards/models/UDestSetContainOptions.h"

TDestSetContainOptions::~TDestSetContainOptions() = default;

bool TDestSetContainOptions::IsNewItem(const QString &name) const
{
    Q_UNUSED(name);
    return false;
}

QString TDestSetContainOptions::NormalizeItemName(const QString &name) const
{
    // Different names can end up equal: "a/b" and "a\b" both become "a_b".
    QString result = name;
    result.replace(QLatin1Char('\\'), QLatin1Char('_'));
    result.replace(QLatin1Char('/'), QLatin1Char('_'));
    return result;
}
