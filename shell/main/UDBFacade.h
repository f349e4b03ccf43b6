// The main window's handle on one database side: log off, the connected
// state and the connection's description.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class TDBObjectFactory;

class TDBFacade : public TObject
{
public:
    TDBFacade() = default;
    explicit TDBFacade(TDBObjectFactory *side) : FDBObject(side) {}

    void SetDBObject(TDBObjectFactory *side) { FDBObject = side; }
    TDBObjectFactory *DBObject() const { return FDBObject; }
    // Disconnects the side (and its tunnel); true when it is then not connected.
    bool Logoff();
    bool IsConnected() const;
    // The connection name of the side's dictionary.
    QString GetDescription() const;

private:
    TDBObjectFactory *FDBObject = nullptr;  // not owned
};
