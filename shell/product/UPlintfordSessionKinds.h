// The product's choices as tables: its four session kinds (extension, convert
// type, file dialog and recent-list setting) and the database parts it
// registers per type and role. The product's session object factory registers
// from them, and so do the tests' factories, so a test sees the program's
// choices rather than a copy of them.
#pragma once

#include "convert/USessionFileSetting.h"

#include <QList>
#include <QString>

struct TPlintfordSessionKind
{
    QString Ext;          // ".uld"
    QString ConvertType;  // "TableToTable"
    TSessionFileSetting FileSetting;
};

// ".uld" table to table, ".ulq" query to table, ".uls" similar tables to one
// table, ".ula" tables to tables, in registration order.
const QList<TPlintfordSessionKind> &PlintfordSessionKinds();

struct TPlintfordPartRow
{
    bool Source;
    QString Type;            // "Table", "Query_Origin" ...
    QString Role;            // "SourceOptions", "DestUIPackage" ...
    QString ShortClassName;  // made by name when a session asks for it
};

// The database parts of the product, in registration order.
const QList<TPlintfordPartRow> &PlintfordPartRows();

// True for the rows of the session models (the "...Options" roles), which a
// program without windows makes; the others are the pages' packages and
// controllers.
bool IsModelPartRow(const TPlintfordPartRow &row);
