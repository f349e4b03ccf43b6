// The column description of a live table or query of one database side: the
// database types from the side's dictionary, the field names and field types
// from a statement that returns no rows. The table sources, the query source
// and the table destination describe their item with it.
#pragma once

#include "convert/UTableStruct.h"

class TDBSide;

class TDBTableStruct : public TTableStruct
{
public:
    TDBTableStruct();
    ~TDBTableStruct() override;

    // Keeps the side and takes its kind (and with it the kind's date rules).
    void SetDBObject(TDBSide *side);
    TDBSide *DBObject() const { return FSide; }

    // Reads the structure of the table named by SchemaName and TableName.
    void FillStruct();
    // Runs the statement on the side's connection and takes every result
    // field's name (into AllFieldNames and FieldNames) and field type. A
    // failing statement raises to the caller.
    void FetchFieldNamesAndTypes(const QString &sql);

private:
    TDBSide &Side() const;

    TDBSide *FSide = nullptr;
};
