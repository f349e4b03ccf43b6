// Maps the column types of one database kind to those of another through a
// generic type vocabulary: native -> generic by the source kind's table,
// generic -> native by the target kind's, with the length or precision carried
// over and fitted to the target's limits. Between two sources of one kind
// (spelled the same) the types are copied with a few same-kind corrections.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class TDBHelper;
class TStringList;

// One name=value table whose names compare ignoring letter case.
class TTypeTable
{
public:
    void Add(const QString &name, const QString &value);
    bool Contains(const QString &name) const;
    QString Value(const QString &name) const;  // "" when absent
    int Count() const { return int(FRows.size()); }
    QString Name(int i) const { return FRows[i].first; }
    QString ValueAt(int i) const { return FRows[i].second; }

private:
    QList<QPair<QString, QString>> FRows;
};

class TDBFieldTypeMap : public TObject
{
public:
    TDBFieldTypeMap();
    ~TDBFieldTypeMap() override;

    void SetSourceDBType(const QString &kind);
    void SetDestDBType(const QString &kind);
    // name=type lines of the source kind -> name=type lines of the target kind.
    std::unique_ptr<TStringList> ConvertTypes(const TStringList &fieldTypes);
    QString ConvertType(const QString &sourceType);

    // The target connection's server version text ("Microsoft SQL Server
    // 10.50..."), read only for a target of kind mssql; empty means the program
    // has no target side, which counts as version 12.
    void SetDestServerVersion(const QString &versionText);
    int DestServerMajorVersion() const;

    // The tables as data, for inspection: kinds in lower case ("access" ...).
    static QStringList KindNames();
    const TTypeTable *NativeToGenericTable(const QString &kind) const;
    const TTypeTable *GenericToNativeTable(const QString &kind) const;

private:
    QString GenericTypeOf(const QString &type, const QString &baseName, QString &suffix) const;
    QString AdjustTargetType(const QString &type) const;
    QString OldMsSqlType(const QString &type) const;
    void SameKindCorrections(TStringList &list) const;
    TDBHelper &DestHelper();

    QList<TTypeTable> FNativeToGeneric;  // in KindNames() order
    QList<TTypeTable> FGenericToNative;
    const TTypeTable *FSourceTable = nullptr;
    const TTypeTable *FDestTable = nullptr;
    QString FSourceDBType;
    QString FDestDBType;
    QString FSourceKind;  // normalised, lower case
    QString FDestKind;
    std::unique_ptr<TDBHelper> FDestHelper;
    QString FDestServerVersion;
};
