// Reading rows back through the data-access layer, for tests that compare
// what a run wrote: each row's values joined by "|", a null as <null>.
#pragma once

#include "platform/dac/Uni.h"

#include <QStringList>

namespace testsupport {

inline QStringList RowsOf(TUniConnection &connection, const QString &sql)
{
    TUniQuery q(&connection);
    q.SetSQL(sql);
    q.Open();
    QStringList out;
    while (!q.Eof()) {
        QStringList values;
        for (int i = 0; i < q.FieldCount(); ++i)
            values << (q.Fields(i)->IsNull() ? QStringLiteral("<null>") : q.Fields(i)->AsString());
        out << values.join(QLatin1Char('|'));
        q.Next();
    }
    return out;
}

} // namespace testsupport
