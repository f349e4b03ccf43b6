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
    if (TRttiUtil::IsRegistered(name))
        return TRttiUtil::CreateObjectAs<TUniProvider>(name);
    if (std::unique_ptr<TUniProvider> provider = dac::CreateProvider(name))
        return provider;
    // Nobody registered it: the class registry logs and raises its own text.
    TRttiUtil::CreateObject(name);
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

TDBLogon::TDBLogon(const QString &kind) : m_dbType(kind)
{
    m_uniProvider = CreateProviderByName(ProviderClassName(kind));
    m_connection = std::make_unique<TUniConnection>();
    m_connection->SetLoginPrompt(false);
    m_connection->SetProviderName(GetDBTypeDisplayName(NormalizeDBType(kind)));
    m_sshConnection = std::make_unique<TSSHConnection>();
    // The form is made on demand (GetLogonForm): an unattended run has no
    // display to make widgets on.
    m_logonOption = TRttiUtil::CreateObjectAs<TDBLogonOption>(GetDBClassName(kind, QStringLiteral("DBLogonOption")));
    m_logonOption->PrepareConnection(m_connection.get());
}

TDBLogon::~TDBLogon()
{
    m_logonForm = nullptr;
    m_logonFormObject.reset();
    m_logonOption.reset();
    if (m_sshConnection)
        m_sshConnection->Disconnect();
    m_sshConnection.reset();
    m_uniProvider.reset();
    m_connection.reset();
}

IDBLogonForm *TDBLogon::GetLogonForm()
{
    if (!m_logonForm) {
        const QString name = GetDBClassName(m_dbType, QStringLiteral("LogonForm"));
        std::unique_ptr<QObject> object(TRttiUtil::CreateComponent(name, nullptr));
        auto *form = dynamic_cast<IDBLogonForm *>(object.get());
        if (!form)
            TRttiUtil::RaiseCastError(QStringLiteral("TComponent"), QStringLiteral("TDBLogonForm"),
                                      ClassNameOf(typeid(*object)));
        form->SetSSHConnection(m_sshConnection.get());
        form->SetDBLogonOption(m_logonOption.get());
        m_logonFormObject = std::move(object);
        m_logonForm = form;
    }
    m_logonForm->SetConnection(m_connection.get());
    return m_logonForm;
}

bool TDBLogon::LogonFromIni(const QString &fileName, const QString &section)
{
    TUniConnection &connection = *m_connection;
    m_logonOption->LoadFromIni(fileName, section);
    m_logonOption->ApplyToConnectionAndSSH(&connection, m_sshConnection.get());
    if (m_logonOption->UseSSH) {
        try {
            m_sshConnection->DestPort = connection.Port();
            m_sshConnection->Connect();
            connection.SetServer(QStringLiteral("127.0.0.1"));
            connection.SetPort(m_sshConnection->LocalPort);
        } catch (const std::exception &e) {
            throw Exception(QStringLiteral("Can not via ini login database ") + ValueForMessage(DatabaseOf(connection)) +
                            QStringLiteral(". At SSH connect: ") + ValueForMessage(ExceptionMessage(e)));
        }
    }
    try {
        connection.Connect();
    } catch (const std::exception &e) {
        // Nothing is left forwarding for a logon that failed.
        m_sshConnection->Disconnect();
        throw Exception(QStringLiteral("Can not via ini login database ") + ValueForMessage(DatabaseOf(connection)) +
                        QStringLiteral(". ") + ValueForMessage(ExceptionMessage(e)));
    }
    const bool result = connection.Connected();
    m_logonOption->AfterConnect(&connection);
    return result;
}

bool TDBLogon::LogonFromCmdLine(const TStringList &values)
{
    TUniConnection &connection = *m_connection;
    m_logonOption->LoadFromCmdLine(values);
    m_logonOption->ApplyToConnectionAndSSH(&connection, m_sshConnection.get());
    try {
        connection.Connect();
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Can not via cmd login database ") + ValueForMessage(DatabaseOf(connection)) +
                        QStringLiteral(". ") + ValueForMessage(ExceptionMessage(e)));
    }
    const bool result = connection.Connected();
    m_logonOption->AfterConnect(&connection);
    return result;
}

void TDBLogon::Logoff()
{
    m_connection->Disconnect();
    m_sshConnection->Disconnect();
}

bool TDBLogon::IsConnected() const
{
    return m_connection->Connected();
}

bool TDBLogon::CheckConnection()
{
    TUniConnection &connection = *m_connection;
    bool ok = false;
    try {
        QString testSql;
        if (std::unique_ptr<TDBHelper> helper = CreateDBHelperForKind(connection.ProviderName()))
            testSql = helper->GetTestSql();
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
    return connection.Connected();
}

QString TDBLogon::GetConnectionName() const
{
    return m_logonOption->GetConnectionName(m_connection.get());
}
