/*
 * Drives one create-table dialog, kept as long as the command, by two routes: Execute fills it
 * from the helper's fields, ExecuteForTable from a table structure. Either way SetTableCreator
 * must come first, because filling the dialog cleans names through the creator and raises without
 * one.
 */
#include "shell/tables/UCreateTableCommand.h"

#include "shell/tables/UCreateTableDlg.h"
#include "database/UTableCreateHelper.h"

TCreateTableCommand::TCreateTableCommand()
    : FDialog(std::make_unique<TCreateTableDlg>())
{
}

TCreateTableCommand::~TCreateTableCommand() = default;

void TCreateTableCommand::SetTableCreator(TTableCreator *creator)
{
    FTableCreator = creator;
    FDialog->SetTableCreator(creator);
}

bool TCreateTableCommand::Execute()
{
    FDialog->SetDictionary(FDictionary);
    FDialog->SetTableName(FHelper ? FHelper->TableName : QString());
    // A helper without fields leaves the fields of the previous run.
    if (FHelper && !FHelper->MappedFields().IsEmpty())
        FFields.Assign(FHelper->MappedFields());
    // The dialog works on this member's address; it must be set before FillFromFieldList reads it.
    FDialog->SetFieldList(&FFields);
    FDialog->FillFromFieldList();
    FDialog->exec();
    return FDialog->Created();
}

bool TCreateTableCommand::ExecuteForTable(const TTableInfo &info)
{
    FDialog->FillFromTableInfo(info);
    FDialog->exec();
    return FDialog->Created();
}

QString TCreateTableCommand::GetTableName() const
{
    return FDialog->GetTableName();
}

void ShellTablesInit()
{
    SetCreateTableCommandMaker([] { return std::make_unique<TCreateTableCommand>(); });
}
