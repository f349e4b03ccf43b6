/*
 * Builds the working objects for one database kind and holds them together. The constructor makes
 * the logon first, because the dictionary and the SQL executor are both created on the logon's
 * connection. Most static makers turn a kind and a role into a class name through GetDBClassName
 * and have TRttiUtil create the object, so the class must be registered before the call. The name
 * and list functions at the end do not depend on the factory.
 */
#include "database/UDBObjectFactory.h"

#include "database/UDBDictionary.h"
#include "database/UDBHelper.h"
#include "database/UDBLogon.h"
#include "database/UDBLogonOption.h"
#include "database/UDBUtil.h"
#include "foundation/URttiUtil.h"
#include "foundation/UStringUtil.h"
#include "database/UTableCreator.h"
#include "database/UUniSqlExecutor.h"
#include "platform/dac/Uni.h"

#include <QObject>

#include <limits>

TDBObjectFactory::TDBObjectFactory(const QString &kind) : DBType(kind)
{
    DBLogon = CreateDBLogon(kind);
    Dictionary = CreateDictionary(DBLogon->GetConnection());
    SqlExecutor = CreateSqlExecutor(DBLogon->GetConnection());
}

TDBObjectFactory::~TDBObjectFactory()
{
    // The executor and the dictionary were given the logon's connection, so they go before the
    // logon. Explicit resets keep this order even if the members are declared differently.
    SqlExecutor.reset();
    Dictionary.reset();
    DBLogon.reset();
}

TSqlExecutor *TDBObjectFactory::GetSqlExecutor() const
{
    // Defined here because the conversion to the base pointer needs the complete TUniSqlExecutor
    // type.
    return SqlExecutor.get();
}

TUniConnection *TDBObjectFactory::GetConnection() const
{
    // The logon is null until the constructor has made it and again once the destructor has
    // released it.
    return DBLogon ? DBLogon->GetConnection() : nullptr;
}

std::unique_ptr<TUniConnection> TDBObjectFactory::CreateConnection(const QString &kind)
{
    auto connection = std::make_unique<TUniConnection>();
    connection->SetLoginPrompt(false);
    // GetDBTypeDisplayName matches exact words only, so the kind is normalised first: "mysql"
    // becomes "Mysql" and then "MySQL".
    connection->SetProviderName(GetDBTypeDisplayName(NormalizeDBType(kind)));
    return connection;
}

std::unique_ptr<TDBLogon> TDBObjectFactory::CreateDBLogon(const QString &kind)
{
    return std::make_unique<TDBLogon>(kind);
}

std::unique_ptr<TDBDictionary> TDBObjectFactory::CreateDictionary(TUniConnection *connection)
{
    // The provider name is a display name such as "SQL Server"; GetDBClassName normalises it, so
    // it can serve as the kind.
    std::unique_ptr<TDBDictionary> dictionary = TRttiUtil::CreateObjectAs<TDBDictionary>(
        GetDBClassName(connection->ProviderName(), QStringLiteral("DBDictionary")));
    dictionary->SetConnection(connection);
    return dictionary;
}

std::unique_ptr<TUniSqlExecutor> TDBObjectFactory::CreateSqlExecutor(TUniConnection *connection)
{
    return std::make_unique<TUniSqlExecutor>(connection);
}

std::unique_ptr<TDBHelper> TDBObjectFactory::CreateDBHelper(const QString &kind)
{
    return TRttiUtil::CreateObjectAs<TDBHelper>(GetDBClassName(kind, QStringLiteral("DBHelper")));
}

std::unique_ptr<QObject> TDBObjectFactory::CreateLogonForm(const QString &kind)
{
    // Made without an owner, since an owning component would delete the form a second time after
    // the unique_ptr.
    return std::unique_ptr<QObject>(
        TRttiUtil::CreateComponent(GetDBClassName(kind, QStringLiteral("LogonForm")), nullptr));
}

std::unique_ptr<TDBLogonOption> TDBObjectFactory::CreateDBLogonOption(const QString &kind)
{
    return TRttiUtil::CreateObjectAs<TDBLogonOption>(GetDBClassName(kind, QStringLiteral("DBLogonOption")));
}

std::unique_ptr<TTableCreator> TDBObjectFactory::CreateTableCreator(const QString &kind)
{
    return TRttiUtil::CreateObjectAs<TTableCreator>(GetDBClassName(kind, QStringLiteral("TableCreator")));
}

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
    // With minDigits 3, "p_a_0" gives 0 for having too few digits, while "p_a_0_001" gives 4. The
    // lower limit of 1 keeps a bare trailing "_" from counting, and i is below 0 when the name is
    // empty or all digits.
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
        // A number too large for qint64, or one that cannot be raised by 1, is treated as part of
        // the name, and a new counter starts at 1 behind it.
        if (ok && previous < std::numeric_limits<qint64>::max()) {
            base = name.left(name.size() - suffix);
            counter = previous + 1;
        }
    }
    // Padding never shortens, so a counter may outgrow its width: 999 becomes the four-digit 1000.
    const QString number = QString::number(counter).rightJustified(digits, QLatin1Char('0'));
    // For "customer_999" with maxLength 12 and width 4, the room is 12 - 1 - 4 = 7 and the result
    // "custome_1000". The floor of 0 matters because left() with a negative count returns the
    // whole text.
    const qsizetype room = qMax<qsizetype>(0, maxLength - 1 - number.size());
    return base.left(room) + QLatin1Char('_') + number;
}

int IndexOfString(const QString &text, const QStringList &list)
{
    return int(list.lastIndexOf(text));
}

void DequoteStrings(QStringList &list, QChar quote)
{
    for (QString &item : list)
        item = DequoteText(item, quote);
}
