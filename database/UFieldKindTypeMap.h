// The native column type a new table gets for a field of the data-access
// layer, by target kind: a query's result knows only its fields' types
// (ftString, ftInteger ...), and the create-table dialog and the many-tables
// copy need a type word of the target database for each of them.
#pragma once

#include "platform/rtl/RtlObject.h"
#include "database/UDBFieldTypeMap.h"

#include <QList>
#include <QString>
#include <QStringList>

class TFieldKindTypeMap : public TObject
{
public:
    TFieldKindTypeMap();
    ~TFieldKindTypeMap() override;

    // Chooses the table of the kind (normalised, lower case); a kind outside
    // the known ones keeps the previous choice.
    void SelectDBType(const QString &kind);
    // The native type of a field type name ("ftString" or "string"): "" while
    // no kind is chosen; the settings file's default type for strings when it
    // names one; else the kind's line, or its "unknown" line.
    QString MapType(const QString &fieldTypeName) const;

    // The kinds, in lower case, in the order of the tables.
    static QStringList KindNames();
    const TTypeTable *Table(const QString &kind) const;
    QString DBType() const { return FDbType; }

private:
    QList<TTypeTable> FTables;  // in KindNames() order
    const TTypeTable *FChosen = nullptr;
    QString FDbType;
};
