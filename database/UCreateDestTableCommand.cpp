/*
 * Creates target tables through one table creator bound to the target executor. CreateFromTable
 * maps a source table and runs only the create statement, while CreateFromFields builds the
 * description itself from text lines. In both, the description lives only as long as the call but
 * the creator lives on, so its pointer is cleared on success and on failure. CreateIndexes relies
 * on what the creator still holds from an earlier creation.
 */
#include "database/UCreateDestTableCommand.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "database/UTableCreator.h"
#include "database/UTableInfo.h"
#include "database/UTableInfoMapper.h"

TCreateDestTableCommand::TCreateDestTableCommand(TSqlExecutor *executor, const QString &destDBType,
                                                 TDBDictionary *sourceDictionary)
    : FExecutor(executor)
    , FSourceDictionary(sourceDictionary)
    , FTableCreator(CreateTableCreatorForKind(destDBType))
{
    FTableCreator->SetSqlExecutor(FExecutor);
}

// Defined here, where TTableCreator is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
TCreateDestTableCommand::~TCreateDestTableCommand() = default;

QString TCreateDestTableCommand::CreateFromTable(const QString &sourceDBType, const QString &sourceSchema,
                                                 const QString &sourceTable, const QString &destDBType,
                                                 const QString &destSchema, const QString &destTable)
{
    // A non-empty answer is the error text itself. Asking first means a refused name costs no
    // mapping and creates nothing.
    const QString refused = FTableCreator->RefusedTableName(destTable);
    if (!refused.isEmpty())
        throw Exception(refused);
    TTableInfoMapper mapper(FSourceDictionary);
    std::unique_ptr<TTableInfo> info =
        mapper.Map(sourceDBType, sourceSchema, sourceTable, destDBType, destSchema, destTable);
    // The creator keeps only the statements it built, not the structure.
    try {
        FTableCreator->CreateTableOnly(info.get());
    } catch (...) {
        // Unwinding frees info, so the creator must let go of it before the exception leaves.
        FTableCreator->SetTableInfo(nullptr);
        throw;
    }
    FTableCreator->SetTableInfo(nullptr);
    return destTable;
}

void TCreateDestTableCommand::CreateIndexes()
{
    FTableCreator->ExecuteIndexSql();
}

QString TCreateDestTableCommand::CreateFromFields(const QString &schema, const QString &tableName,
                                                  const TStringList &fields)
{
    TTableInfo info;
    info.Schema = schema;
    info.TableName = FTableCreator->CleanTableName(tableName);
    for (const QString &line : fields) {
        // Only the first "=" splits: "Code=char(5)" gives "Code" and "char(5)", while plain "Code"
        // gives an empty type.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = FTableCreator->CleanFieldName(eq < 0 ? line : line.left(eq));
        const QString type = eq < 0 ? QString() : line.mid(eq + 1);
        // Lines are added, not set: two fields whose names clean to one name
        // each keep their own type, and the creator numbers the second.
        info.Columns.Add(name);
        info.Types.Add(name + QLatin1Char('=') + type);
        info.NotNull.Add(name + QStringLiteral("=false"));
        info.PrimaryKey.Add(name + QStringLiteral("=false"));
        info.AutoIncrement.Add(name + QStringLiteral("=false"));
    }
    try {
        FTableCreator->CreateTable(&info);
    } catch (...) {
        FTableCreator->SetTableInfo(nullptr);
        throw;
    }
    FTableCreator->SetTableInfo(nullptr);
    return info.TableName;
}
