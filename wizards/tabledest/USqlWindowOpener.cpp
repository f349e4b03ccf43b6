/*
 * Keeps a single opener for the whole program in a function-local static, made on first use, so
 * registration does not depend on the order of static initialisation.
 */
#include "USqlWindowOpener.h"

#include "Exception.h"

namespace {

TSqlWindowOpener &RegisteredOpener()
{
    static TSqlWindowOpener opener;
    return opener;
}

} // namespace

void SetSqlWindowOpener(TSqlWindowOpener Opener)
{
    RegisteredOpener() = std::move(Opener);
}

bool HasSqlWindowOpener()
{
    return bool(RegisteredOpener());
}

void OpenSqlWindowModal(TDBObjectFactory *Side, const QString &Sql)
{
    if (!RegisteredOpener())
        throw Exception(QStringLiteral("The SQL window is not available."));
    RegisteredOpener()(Side, Sql);
}
