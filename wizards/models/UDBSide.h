// The two database sides that the session models of the database copies work
// on: the source side (its tables, views and rows are read) and the target
// side (its tables are written or created). Each side names its database
// kind, its dictionary, its logon, its SQL executor and its convert factory;
// the models reach them through the process-wide accessors below.
//
// The application owns the sides: the database object factories and convert
// factories it publishes process-wide are what the accessors below hand out.
// A side set here explicitly (tests, tools with their own connections) is
// used instead while it is set.
#pragma once

#include <QString>

class TDBConvertObjectFactory;
class TDBDictionary;
class TDBLogon;
class TSqlExecutor;
class TUniConnection;

class TDBSide
{
public:
    // "source" or "target", for messages.
    QString Role;
    // The database kind word ("Access").
    QString DBType;
    // Borrowed. The dictionary is required; its connection is the side's
    // connection unless a logon is given.
    TDBDictionary *Dictionary = nullptr;
    TDBLogon *Logon = nullptr;
    TSqlExecutor *SqlExecutor = nullptr;
    TDBConvertObjectFactory *ConvertFactory = nullptr;

    // The logon's connection, else the dictionary's; null when neither.
    TUniConnection *Connection() const;
    bool IsConnected() const;
    // The logon's connection name, else the connection's own name text.
    QString ConnectionName() const;
    // The connection's database (for Access: the database file).
    QString DatabaseName() const;

    // The parts or an Exception naming the side and what is missing.
    TDBDictionary &RequireDictionary() const;
    TDBConvertObjectFactory &RequireConvertFactory() const;
    TSqlExecutor &RequireSqlExecutor() const;
};

// The side set here, else the one the application published; null while
// there is neither.
TDBSide *SourceDBSide();
TDBSide *TargetDBSide();
// Sets a side (not owned) in place of the application's; null takes it off.
void SetSourceDBSide(TDBSide *side);
void SetTargetDBSide(TDBSide *side);
// The published side, or an Exception "The source database side is not set up."
TDBSide &RequireSourceDBSide();
TDBSide &RequireTargetDBSide();
