#include "shell/tables/UNewTableCreator.h"

#include "platform/rtl/Exception.h"
#include "shell/tables/UCreateTableCommand.h"
#include "database/UDBObjectFactory.h"
#include "database/UTableCreateHelper.h"
#include "database/UTableCreator.h"

TNewTableCreator::TNewTableCreator(TDBObjectFactory *side)
    : m_side(side)
{
}

bool TNewTableCreator::Execute()
{
    if (!m_side)
        throw Exception(QStringLiteral("TNewTableCreator.Execute: no database side."));
    TCreateTableCommand command;
    TTableCreateHelper helper;
    command.SetDictionary(m_side->GetDictionary());
    command.SetHelper(&helper);
    std::unique_ptr<TTableCreator> creator = TDBObjectFactory::CreateTableCreator(m_side->GetDBType());
    creator->SetSqlExecutor(m_side->GetSqlExecutor());
    command.SetTableCreator(creator.get());
    helper.TableName.clear();
    const bool created = command.Execute();
    NewTableName = command.GetTableName();
    command.SetTableCreator(nullptr);
    return created;
}
