#include "shell/tables/UCreateTableCommand.h"

#include "shell/tables/UCreateTableDlg.h"
#include "database/UTableCreateHelper.h"

TCreateTableCommand::TCreateTableCommand()
    : m_dialog(std::make_unique<TCreateTableDlg>())
{
}

TCreateTableCommand::~TCreateTableCommand() = default;

void TCreateTableCommand::SetTableCreator(TTableCreator *creator)
{
    m_tableCreator = creator;
    m_dialog->SetTableCreator(creator);
}

bool TCreateTableCommand::Execute()
{
    m_dialog->SetDictionary(m_dictionary);
    m_dialog->SetTableName(m_helper ? m_helper->TableName : QString());
    // A helper without fields leaves the fields of the previous run.
    if (m_helper && !m_helper->MappedFields().IsEmpty())
        m_fields.Assign(m_helper->MappedFields());
    m_dialog->SetFieldList(&m_fields);
    m_dialog->FillFromFieldList();
    m_dialog->exec();
    return m_dialog->Created();
}

bool TCreateTableCommand::ExecuteForTable(const TTableInfo &info)
{
    m_dialog->FillFromTableInfo(info);
    m_dialog->exec();
    return m_dialog->Created();
}

QString TCreateTableCommand::GetTableName() const
{
    return m_dialog->GetTableName();
}

void ShellTablesInit()
{
    SetCreateTableCommandMaker([] { return std::make_unique<TCreateTableCommand>(); });
}
