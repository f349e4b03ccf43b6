// The Access writer: update-then-insert for load type Upsert (Access has no
// upsert statement), one prepared statement per row for every other load type.
#pragma once

#include "database/UUniDBWriter.h"

class TAccessWriter : public TUniDBWriter
{
public:
    TAccessWriter();
    ~TAccessWriter() override;

protected:
    void ChooseMethod() override;
};
