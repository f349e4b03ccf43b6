#include "UDBObjectFactory.h"

#include <limits>

namespace {

// Length of the trailing "_" + digits counter (digits at least minDigits), 0
// when the name does not end in one.
qsizetype CounterSuffixLength(const QString &name, int minDigits)
{
    qsizetype digits = 0;
    qsizetype i = name.size() - 1;
    while (i >= 0 && name[i] >= QLatin1Char('0') && name[i] <= QLatin1Char('9')) {
        ++digits;
        --i;
    }
    if (digits < qMax(1, minDigits) || i < 0 || name[i] != QLatin1Char('_'))
        return 0;
    return digits + 1;
}

} // namespace

QString MakeNumberedName(const QString &name, int maxLength, int width)
{
    const int digits = qMax(1, width - 1);
    QString base = name;
    qint64 counter = 1;
    const qsizetype suffix = CounterSuffixLength(name, digits);
    if (suffix > 0) {
        bool ok = false;
        const qint64 previous = name.right(suffix - 1).toLongLong(&ok);
        if (ok && previous < std::numeric_limits<qint64>::max()) {
            base = name.left(name.size() - suffix);
            counter = previous + 1;
        }
    }
    const QString number = QString::number(counter).rightJustified(digits, QLatin1Char('0'));
    const qsizetype room = qMax<qsizetype>(0, maxLength - 1 - number.size());
    return base.left(room) + QLatin1Char('_') + number;
}
