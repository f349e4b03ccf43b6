/*
 * Wires a create-table command to the dictionary, SQL executor and database type of one side, runs
 * it and keeps the table name it ends with.
 */
#include "shell/tables/UNewTableCreator.h"

#include "platform/rtl/Exception.h"
#include "shell/tables/UCreateTableCommand.h"
#include "database/UDBObjectFactory.h"
#include "database/UTableCreateHelper.h"
#include "database/UTableCreator.h"

TNewTableCreator::TNewTableCreator(TDBObjectFactory *side)
    : FSide(side)
{
}

bool TNewTableCreator::Execute()
{
    if (!FSide)
        throw Exception(QStringLiteral("TNewTableCreator.Execute: no database side."));
    TCreateTableCommand command;
    TTableCreateHelper helper;
    command.SetDictionary(FSide->GetDictionary());
    command.SetHelper(&helper);
    std::unique_ptr<TTableCreator> creator = TDBObjectFactory::CreateTableCreator(FSide->GetDBType());
    creator->SetSqlExecutor(FSide->GetSqlExecutor());
    command.SetTableCreator(creator.get());
    helper.TableName.clear();
    const bool created = command.Execute();
    NewTableName = command.GetTableName();
    // Locals die in reverse order, so creator goes before command; unbinding it here leaves
    // command no pointer to a destroyed creator.
    command.SetTableCreator(nullptr);
    return created;
}
