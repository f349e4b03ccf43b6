// The "Create Table" action of an object tree: an empty create-table dialog
// for one database side.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class TDBObjectFactory;

class TNewTableCreator : public TObject
{
public:
    // side: not owned.
    explicit TNewTableCreator(TDBObjectFactory *side = nullptr);

    void SetDBObject(TDBObjectFactory *side) { FSide = side; }
    // True when the user created a table; NewTableName then names it (it
    // holds what the dialog showed in every case).
    bool Execute();

    QString NewTableName;

private:
    TDBObjectFactory *FSide;
};
