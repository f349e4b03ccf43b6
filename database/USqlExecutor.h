// Runs SQL text on one database side. Implementations raise the database's
// message when a statement fails; true means the text ran.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class TSqlExecutor : public TObject
{
public:
    ~TSqlExecutor() override = default;
    virtual bool ExecSql(const QString &sql) = 0;
};
