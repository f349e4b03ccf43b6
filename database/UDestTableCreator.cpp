/*
 * Drives the create-table command for one copy item and passes on whether it made a table. Both
 * constructors end in Bind, which obtains the command from the registered maker and wires it to a
 * helper and a table creator owned here. Execute then either maps a whole source table or types
 * the source's fields through the helper. A maker must be registered before construction, and the
 * source options set before Execute.
 */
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
    // Built on the first call, so a registration made during static initialisation also finds it
    // ready.
    static TCreateTableCommandMaker maker;
    return maker;
}

TDBObjectFactory &RequireSide(TDBObjectFactory *side, const QString &role)
{
    // The role completes the message: "target" gives "The target database side is not set up."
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
    // The target is checked first, so with both sides absent the message names the target.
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
    FSourceDictionary = sourceDictionary;
    // Raises when no maker is registered, before the helper and the table creator are made.
    FCommand = CreateCreateTableCommand();
    FHelper = std::make_unique<TTableCreateHelper>();
    FCommand->SetDictionary(targetDictionary);
    FCommand->SetHelper(FHelper.get());
    FDestDBType = targetDBType;
    FExecutor = targetExecutor;
    FTableCreator = TDBObjectFactory::CreateTableCreator(FDestDBType);
    FTableCreator->SetSqlExecutor(FExecutor);
    FCommand->SetTableCreator(FTableCreator.get());
}

// Members are destroyed in reverse order of declaration, which alone would free the helper and the
// table creator before the command.
TDestTableCreator::~TDestTableCreator()
{
    // The command's dialog still points at the creator: the command goes first.
    FCommand.reset();
}

bool TDestTableCreator::Execute()
{
    if (!FSourceOptions)
        throw Exception(QStringLiteral("TDestTableCreator.Execute: no source options."));
    // The identity is an interface unrelated to TSourceOptions, so only a run-time cast can tell
    // whether this object also implements it.
    if (const auto *table = dynamic_cast<const ITableSourceIdentity *>(FSourceOptions))
        return ExecuteForTableSource(*table);
    return ExecuteForFields();
}

bool TDestTableCreator::ExecuteForTableSource(const ITableSourceIdentity &table)
{
    // Declared outside the block: the mapped structure outlives the mapper, which is gone before
    // the command runs.
    std::unique_ptr<TTableInfo> info;
    {
        TTableInfoMapper mapper(FSourceDictionary);
        info = mapper.Map(table.SourceDBTypeName(), table.SourceSchemaName(), table.SourceTableName(),
                          FDestDBType, DestSchema, FSourceOptions->GetItemName());
    }
    return FCommand->ExecuteForTable(*info);
}

bool TDestTableCreator::ExecuteForFields()
{
    FHelper->TableName = FSourceOptions->GetItemName();
    FSourceOptions->ApplySelectedNames();
    TStringList fieldTypes;
    // Without a structure the type list stays empty, and the mapping still runs with it.
    if (TTableStruct *structure = FSourceOptions->TableStruct())
        fieldTypes = structure->GetFieldTypes();
    FHelper->MapFieldTypes(fieldTypes, FDestDBType);
    return FCommand->Execute();
}

QString TDestTableCreator::GetTableName() const
{
    return FCommand->GetTableName();
}
