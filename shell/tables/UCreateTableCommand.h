// Runs the create-table dialog for a caller: filled from the table-create
// helper's mapped fields or from a mapped table structure, answering whether
// a table was created and under which name. The destination-table creator of
// the database layer reaches it through ICreateTableCommand.
#pragma once

#include "platform/rtl/Classes.h"
#include "platform/rtl/RtlObject.h"
#include "database/UDestTableCreator.h"

#include <memory>

class TCreateTableDlg;

class TCreateTableCommand : public TObject, public ICreateTableCommand
{
public:
    // The dialog is made without owner (it is centred on the screen).
    TCreateTableCommand();
    ~TCreateTableCommand() override;

    void SetDictionary(TDBDictionary *dictionary) override { FDictionary = dictionary; }
    void SetHelper(TTableCreateHelper *helper) override { FHelper = helper; }
    // Keeps the creator and binds the dialog to it.
    void SetTableCreator(TTableCreator *creator) override;
    bool Execute() override;
    bool ExecuteForTable(const TTableInfo &info) override;
    QString GetTableName() const override;

    TCreateTableDlg &Dialog() { return *FDialog; }

private:
    TStringList FFields;
    TTableCreateHelper *FHelper = nullptr;
    TTableCreator *FTableCreator = nullptr;
    std::unique_ptr<TCreateTableDlg> FDialog;
    TDBDictionary *FDictionary = nullptr;
};

// Registers the command as the database layer's create-table dialog; called
// once by the program's start-up (and by tests that need the dialog).
void ShellTablesInit();
