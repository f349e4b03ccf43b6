/*
 * Builds and owns everything one database session needs, then opens it from stored or passed
 * settings. The logon option does the kind-specific work: it prepares the connection at
 * construction, loads the settings, applies them to connection and tunnel, and gets a last call
 * once connected. The form, when made, works on the same option, tunnel and connection through
 * plain pointers, so this object must outlive its use. Failures while connecting are raised again
 * with the database named, except in CheckConnection, which reports them to the message handler.
 */
#include "database/UDBLogon.h"

#include "convert/UDataConvertModel.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "database/UDBHelper.h"
#include "convert/UDBKindRegistry.h"
#include "database/UDBUtil.h"
#include "database/UDBLogonOption.h"
#include "foundation/ULog.h"
#include "foundation/URttiUtil.h"
#include "database/USSHConnection.h"
#include "platform/dac/Uni.h"
#include "platform/dac/UniProvider.h"

#include <QMutex>
#include <QMutexLocker>
#include <QObject>

#include <cstdio>

namespace {

QMutex &HandlerMutex()
{
    static QMutex mutex;
    return mutex;
}

TDBLogonMessageHandler &HandlerStore()
{
    static TDBLogonMessageHandler handler;
    return handler;
}

void ShowMessage(const QString &message)
{
    // The handler is copied under the lock and called after its release. A message box may stay
    // open for long, and a handler that registers another one would otherwise deadlock on the same
    // mutex.
    TDBLogonMessageHandler handler;
    {
        QMutexLocker lock(&HandlerMutex());
        handler = HandlerStore();
    }
    if (handler) {
        handler(message);
        return;
    }
    TLog::Global()->Error(message);
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

std::unique_ptr<TUniProvider> CreateProviderByName(const QString &name)
{
    // A class in the registry wins over the data-access library's own provider of the same name.
    if (TRttiUtil::IsRegistered(name))
        return TRttiUtil::CreateObjectAs<TUniProvider>(name);
    if (std::unique_ptr<TUniProvider> provider = dac::CreateProvider(name))
        return provider;
    // Nobody registered it: the class registry logs and raises its own text.
    TRttiUtil::CreateObject(name);
    // Reached only if the registry returns instead of raising, so the function never hands back a
    // null provider.
    throw Exception(QStringLiteral("Can not find class type: ") + name);
}

QString DatabaseOf(const TUniConnection &connection)
{
    return connection.Database();
}

} // namespace

void SetDBLogonMessageHandler(TDBLogonMessageHandler handler)
{
    QMutexLocker lock(&HandlerMutex());
    HandlerStore() = std::move(handler);
}

QString TDBLogon::ProviderClassName(const QString &kind)
{
    // A registered kind descriptor decides first. The spellings below serve kinds without one:
    // Postgres becomes PostgreSQL and gives PostgreSQLUniProvider.TPostgreSQLUniProvider, while a
    // name not listed is used as normalised.
    QString n = NormalizeDBType(kind);
    if (const TDBKindDescriptor *d = FindDBKind(n))
        return d->ProviderClassName;
    if (n == QLatin1String("Postgres"))
        n = QStringLiteral("PostgreSQL");
    else if (n == QLatin1String("Mysql"))
        n = QStringLiteral("MySQL");
    else if (n == QLatin1String("MsSql"))
        n = QStringLiteral("SQLServer");
    else if (n == QLatin1String("Sqlite"))
        n = QStringLiteral("SQLite");
    else if (n == QLatin1String("Dbf"))
        n = QStringLiteral("DBF");
    return n + QStringLiteral("UniProvider.T") + n + QStringLiteral("UniProvider");
}

TDBLogon::TDBLogon(const QString &kind) : FDbType(kind)
{
    // The provider comes first, so a kind without one raises before a connection or tunnel exists.
    FUniProvider = CreateProviderByName(ProviderClassName(kind));
    FConnection = std::make_unique<TUniConnection>();
    FConnection->SetLoginPrompt(false);
    FConnection->SetProviderName(GetDBTypeDisplayName(NormalizeDBType(kind)));
    FSshConnection = std::make_unique<TSSHConnection>();
    // The form is made on demand (GetLogonForm): an unattended run has no
    // display to make widgets on.
    FLogonOption = TRttiUtil::CreateObjectAs<TDBLogonOption>(GetDBClassName(kind, QStringLiteral("DBLogonOption")));
    // The option needs the finished connection, so this stays the last step.
    FLogonOption->PrepareConnection(FConnection.get());
}

TDBLogon::~TDBLogon()
{
    // The order is explicit because members would otherwise go in reverse order of declaration,
    // the connection first, while the form still points to it. The form goes before the option and
    // tunnel it was given, and the connection goes last.
    FLogonForm = nullptr;
    FLogonFormObject.reset();
    FLogonOption.reset();
    if (FSshConnection)
        FSshConnection->Disconnect();
    FSshConnection.reset();
    FUniProvider.reset();
    FConnection.reset();
}

IDBLogonForm *TDBLogon::GetLogonForm()
{
    // FLogonFormObject owns the form and FLogonForm views the same object through its interface.
    // Both are set only after the cast has succeeded, so a failed attempt frees the object and the
    // next call tries again.
    if (!FLogonForm) {
        const QString name = GetDBClassName(FDbType, QStringLiteral("LogonForm"));
        std::unique_ptr<QObject> object(TRttiUtil::CreateComponent(name, nullptr));
        auto *form = dynamic_cast<IDBLogonForm *>(object.get());
        if (!form)
            TRttiUtil::RaiseCastError(QStringLiteral("TComponent"), QStringLiteral("TDBLogonForm"),
                                      ClassNameOf(typeid(*object)));
        form->SetSSHConnection(FSshConnection.get());
        form->SetDBLogonOption(FLogonOption.get());
        FLogonFormObject = std::move(object);
        FLogonForm = form;
    }
    // Done on every call, not just the first, so the controls are initialised again from the
    // connection's present values.
    FLogonForm->SetConnection(FConnection.get());
    return FLogonForm;
}

bool TDBLogon::LogonFromIni(const QString &fileName, const QString &section)
{
    TUniConnection &connection = *FConnection;
    FLogonOption->LoadFromIni(fileName, section);
    FLogonOption->ApplyToConnectionAndSSH(&connection, FSshConnection.get());
    if (FLogonOption->UseSSH) {
        try {
            FSshConnection->DestPort = connection.Port();
            FSshConnection->Connect();
            connection.SetServer(QStringLiteral("127.0.0.1"));
            connection.SetPort(FSshConnection->LocalPort);
        } catch (const std::exception &e) {
            throw Exception(QStringLiteral("Can not via ini login database ") + ValueForMessage(DatabaseOf(connection)) +
                            QStringLiteral(". At SSH connect: ") + ValueForMessage(ExceptionMessage(e)));
        }
    }
    try {
        connection.Connect();
    } catch (const std::exception &e) {
        // Nothing is left forwarding for a logon that failed.
        FSshConnection->Disconnect();
        throw Exception(QStringLiteral("Can not via ini login database ") + ValueForMessage(DatabaseOf(connection)) +
                        QStringLiteral(". ") + ValueForMessage(ExceptionMessage(e)));
    }
    // The state is read before AfterConnect runs, so nothing done there alters the returned value.
    const bool result = connection.Connected();
    FLogonOption->AfterConnect(&connection);
    return result;
}

bool TDBLogon::LogonFromCmdLine(const TStringList &values)
{
    // Works like the INI road from applying the options onwards, but its error text says cmd, so a
    // log shows which road failed.
    TUniConnection &connection = *FConnection;
    FLogonOption->LoadFromCmdLine(values);
    FLogonOption->ApplyToConnectionAndSSH(&connection, FSshConnection.get());
    try {
        connection.Connect();
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Can not via cmd login database ") + ValueForMessage(DatabaseOf(connection)) +
                        QStringLiteral(". ") + ValueForMessage(ExceptionMessage(e)));
    }
    const bool result = connection.Connected();
    FLogonOption->AfterConnect(&connection);
    return result;
}

void TDBLogon::Logoff()
{
    // The connection closes first because its traffic may run through the tunnel.
    FConnection->Disconnect();
    FSshConnection->Disconnect();
}

bool TDBLogon::IsConnected() const
{
    return FConnection->Connected();
}

bool TDBLogon::CheckConnection()
{
    TUniConnection &connection = *FConnection;
    bool ok = false;
    try {
        QString testSql;
        if (std::unique_ptr<TDBHelper> helper = CreateDBHelperForKind(connection.ProviderName()))
            testSql = helper->GetTestSql();
        // A dialect without a test statement, as in the base helper, leaves only the connection's
        // own flag to go by. Otherwise the query is really run, which also notices a server that
        // dropped the session; its rows are not looked at, since opening without an error is the
        // proof.
        if (testSql.isEmpty()) {
            ok = connection.Connected();
        } else {
            TUniQuery query(&connection);
            query.SetSQL(testSql);
            query.Open();
            query.Close();
            ok = true;
        }
    } catch (const std::exception &) {
        ok = false; // any error counts as not connected
    }
    if (ok)
        return true;
    try {
        connection.Connect();
    } catch (const std::exception &e) {
        ShowMessage(ExceptionMessage(e));
    }
    // The answer after a reconnect comes from the connection itself, so a failed attempt shows its
    // message and then returns the actual state.
    return connection.Connected();
}

QString TDBLogon::GetConnectionName() const
{
    return FLogonOption->GetConnectionName(FConnection.get());
}
