// How a many-tables copy loads its tables, kept as text under "LoadType":
// "Replace", "Append" or "Struct Only" (only the tables are created). Older
// files hold the radio positions "0" (Replace) and "1" (Append). Note that the
// one-table destination keeps an integer under the same key with another
// numbering; the two never share a session.
#pragma once

#include "convert/USessionKeys.h"

#include <QString>

class TDestBatchDBOptions : public TSessionKeyModel<TDestBatchDBOptions>
{
public:
    ~TDestBatchDBOptions() override;

    // The session keys, each declared once; saving, loading and comparing
    // follow them.
    static const TSessionKeys<TDestBatchDBOptions> &Keys();

    QString LoadType;
};
