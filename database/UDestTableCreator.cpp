#include "database/UDestTableCreator.h"

#include "platform/rtl/Exception.h"
#include "database/UDBConvertApp.h"
#include "database/UDBObjectFactory.h"
#include "convert/USourceOptions.h"
#include "database/UTableCreateHelper.h"
#include "database/UTableCreator.h"
#include "database/UTableInfo.h"
#include "database/UTableInfoMapper.h"
#include "convert/UTableStruct.h"

namespace {

TCreateTableCommandMaker &commandMaker()
{
    static TCreateTableCommandMaker maker;
    return maker;
}

TDBObjectFactory &RequireSide(TDBObjectFactory *side, const QString &role)
{
    if (!side)
        throw Exception(QStringLiteral("The ") + role + QStringLiteral(" database side is not set up."));
    return *side;
}

} // namespace

void SetCreateTableCommandMaker(TCreateTableCommandMaker maker)
{
    commandMaker() = std::move(maker);
}

bool HasCreateTableCommandMaker()
{
    return bool(commandMaker());
}

std::unique_ptr<ICreateTableCommand> CreateCreateTableCommand()
{
    if (!commandMaker())
        throw Exception(QStringLiteral("The create-table dialog is not available."));
    return commandMaker()();
}

TDestTableCreator::TDestTableCreator()
{
    TDBObjectFactory &target = RequireSide(TargetDBObjectFactory(), QStringLiteral("target"));
    TDBObjectFactory &source = RequireSide(SourceDBObjectFactory(), QStringLiteral("source"));
    Bind(target.GetDictionary(), target.GetDBType(), target.GetSqlExecutor(), source.GetDictionary());
}

TDestTableCreator::TDestTableCreator(TDBDictionary *targetDictionary, const QString &targetDBType,
                                     TSqlExecutor *targetExecutor, TDBDictionary *sourceDictionary)
{
    Bind(targetDictionary, targetDBType, targetExecutor, sourceDictionary);
}

void TDestTableCreator::Bind(TDBDictionary *targetDictionary, const QString &targetDBType,
                             TSqlExecutor *targetExecutor, TDBDictionary *sourceDictionary)
{
    m_sourceDictionary = sourceDictionary;
    m_command = CreateCreateTableCommand();
    m_helper = std::make_unique<TTableCreateHelper>();
    m_command->SetDictionary(targetDictionary);
    m_command->SetHelper(m_helper.get());
    m_destDBType = targetDBType;
    m_executor = targetExecutor;
    m_tableCreator = TDBObjectFactory::CreateTableCreator(m_destDBType);
    m_tableCreator->SetSqlExecutor(m_executor);
    m_command->SetTableCreator(m_tableCreator.get());
}

TDestTableCreator::~TDestTableCreator()
{
    // The command's dialog still points at the creator: the command goes first.
    m_command.reset();
}

bool TDestTableCreator::Execute()
{
    if (!m_sourceOptions)
        throw Exception(QStringLiteral("TDestTableCreator.Execute: no source options."));
    if (const auto *table = dynamic_cast<const ITableSourceIdentity *>(m_sourceOptions))
        return ExecuteForTableSource(*table);
    return ExecuteForFields();
}

bool TDestTableCreator::ExecuteForTableSource(const ITableSourceIdentity &table)
{
    std::unique_ptr<TTableInfo> info;
    {
        TTableInfoMapper mapper(m_sourceDictionary);
        info = mapper.Map(table.SourceDBTypeName(), table.SourceSchemaName(), table.SourceTableName(),
                          m_destDBType, DestSchema, m_sourceOptions->GetItemName());
    }
    return m_command->ExecuteForTable(*info);
}

bool TDestTableCreator::ExecuteForFields()
{
    m_helper->TableName = m_sourceOptions->GetItemName();
    m_sourceOptions->ApplySelectedNames();
    TStringList fieldTypes;
    if (TTableStruct *structure = m_sourceOptions->TableStruct())
        fieldTypes = structure->GetFieldTypes();
    m_helper->MapFieldTypes(fieldTypes, m_destDBType);
    return m_command->Execute();
}

QString TDestTableCreator::GetTableName() const
{
    return m_command->GetTableName();
}
