// The large-object export flags of a source; the database reader's blob
// options extend them.
#pragma once

#include "convert/USessionKeys.h"

class TLobConvertOptions : public TSessionKeyModel<TLobConvertOptions>
{
public:
    TLobConvertOptions();
    ~TLobConvertOptions() override;

    bool ExportClob = false;
    bool ExportBlob = false;

    virtual void Assign(const TLobConvertOptions &other);

    // The session keys, each declared once; saving, loading and comparing
    // follow them.
    static const TSessionKeys<TLobConvertOptions> &Keys();
};
