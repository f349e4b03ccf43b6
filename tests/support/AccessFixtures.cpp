/*
 * Builds the tests' Access databases and connections: a file is created in a fresh folder, and
 * ConnectAccess opens what AccessConnection has only configured.
 */
#include "AccessFixtures.h"

#include "platform/dac/AccessEngine.h"
#include "platform/dac/AccessUniProvider.h"
#include "TestSupport.h"

namespace testsupport {

// The function-local static is constructed on the first call only, so later calls register no
// second provider, and it lives until the process exits.
void EnsureAccessProvider()
{
    static TAccessUniProvider provider;  // registering it makes "Access" available
}

QString NewAccessFile(const QString &hint, const QString &name, const QString &password)
{
    const QString file = freshDir(hint) + QLatin1Char('/') + name;
    dac::CreateAccessDatabase(file, password);
    return file;
}

std::unique_ptr<TUniConnection> AccessConnection(const QString &file, const QString &password)
{
    EnsureAccessProvider();
    auto c = std::make_unique<TUniConnection>();
    c->SetProviderName(QStringLiteral("Access"));
    c->SetLoginPrompt(false);
    c->SetDatabase(file);
    c->SetPassword(password);
    return c;
}

std::unique_ptr<TUniConnection> ConnectAccess(const QString &file, const QString &password)
{
    auto c = AccessConnection(file, password);
    c->Connect();
    return c;
}

} // namespace testsupport
