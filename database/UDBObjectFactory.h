// One database side of the program (source or target): its kind word, its
// logon with the connection, its metadata dictionary and its SQL executor.
// The class-level makers find every kind-specific class by its qualified name
// in the class registry ("UAccessDBHelper.TAccessDBHelper" for "Access"), so
// nothing in this layer names the Access plug-in's classes. The unit also
// holds a few list and name utilities of the database layer.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class TDBDictionary;
class TDBHelper;
class TDBLogon;
class TDBLogonOption;
class TSqlExecutor;
class TTableCreator;
class TUniConnection;
class TUniSqlExecutor;

class TDBObjectFactory : public TObject
{
public:
    // Logon, dictionary on the logon's connection, then the SQL executor on
    // the same connection. An unknown kind raises the class registry's
    // "Can not find class type: ..." (or its "Cast Error: ...").
    explicit TDBObjectFactory(const QString &kind);
    // Frees the SQL executor, the dictionary, then the logon.
    ~TDBObjectFactory() override;
    TDBObjectFactory(const TDBObjectFactory &) = delete;
    TDBObjectFactory &operator=(const TDBObjectFactory &) = delete;

    virtual QString GetDBType() const { return DBType; }
    virtual TDBDictionary *GetDictionary() const { return Dictionary.get(); }
    virtual TDBLogon *GetDBLogon() const { return DBLogon.get(); }
    virtual TSqlExecutor *GetSqlExecutor() const;
    // The logon's connection.
    TUniConnection *GetConnection() const;

    // A new connection without owner: no login prompt, provider name the
    // display name of the normalised kind.
    static std::unique_ptr<TUniConnection> CreateConnection(const QString &kind);
    static std::unique_ptr<TDBLogon> CreateDBLogon(const QString &kind);
    // The dictionary class of the connection's provider, set to the connection.
    static std::unique_ptr<TDBDictionary> CreateDictionary(TUniConnection *connection);
    static std::unique_ptr<TUniSqlExecutor> CreateSqlExecutor(TUniConnection *connection);
    static std::unique_ptr<TDBHelper> CreateDBHelper(const QString &kind);
    // The kind's logon form, made without owner (the GUI's forms register it).
    static std::unique_ptr<QObject> CreateLogonForm(const QString &kind);
    static std::unique_ptr<TDBLogonOption> CreateDBLogonOption(const QString &kind);
    static std::unique_ptr<TTableCreator> CreateTableCreator(const QString &kind);

private:
    QString DBType;
    std::unique_ptr<TDBLogon> DBLogon;
    std::unique_ptr<TDBDictionary> Dictionary;
    std::unique_ptr<TUniSqlExecutor> SqlExecutor;
};

// A unique variant of a name that must stay within maxLength characters:
// "_" and a counter of width - 1 digits are appended to the name cut to
// maxLength - width characters. A name that already ends in such a counter
// ("_" and at least width - 1 digits) gets the next number instead of a second
// counter, so "p_a_0" gives "p_a_0_001" and that gives "p_a_0_002". The result
// never exceeds maxLength: past the counter's width the name is cut further.
QString MakeNumberedName(const QString &name, int maxLength, int width);

// The index of the last item equal to text (case-sensitive), -1 when none.
int IndexOfString(const QString &text, const QStringList &list);

// Every item replaced, in place, by its text without one pair of the quote
// character around it (doubled quotes inside become single).
void DequoteStrings(QStringList &list, QChar quote);
