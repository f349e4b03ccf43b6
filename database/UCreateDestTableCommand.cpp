#include "database/UCreateDestTableCommand.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "database/UTableCreator.h"
#include "database/UTableInfo.h"
#include "database/UTableInfoMapper.h"

TCreateDestTableCommand::TCreateDestTableCommand(TSqlExecutor *executor, const QString &destDBType,
                                                 TDBDictionary *sourceDictionary)
    : m_executor(executor)
    , m_sourceDictionary(sourceDictionary)
    , m_tableCreator(CreateTableCreatorForKind(destDBType))
{
    m_tableCreator->SetSqlExecutor(m_executor);
}

TCreateDestTableCommand::~TCreateDestTableCommand() = default;

QString TCreateDestTableCommand::CreateFromTable(const QString &sourceDBType, const QString &sourceSchema,
                                                 const QString &sourceTable, const QString &destDBType,
                                                 const QString &destSchema, const QString &destTable)
{
    const QString refused = m_tableCreator->RefusedTableName(destTable);
    if (!refused.isEmpty())
        throw Exception(refused);
    TTableInfoMapper mapper(m_sourceDictionary);
    std::unique_ptr<TTableInfo> info =
        mapper.Map(sourceDBType, sourceSchema, sourceTable, destDBType, destSchema, destTable);
    // The creator keeps only the statements it built, not the structure.
    try {
        m_tableCreator->CreateTableOnly(info.get());
    } catch (...) {
        m_tableCreator->SetTableInfo(nullptr);
        throw;
    }
    m_tableCreator->SetTableInfo(nullptr);
    return destTable;
}

void TCreateDestTableCommand::CreateIndexes()
{
    m_tableCreator->ExecuteIndexSql();
}

QString TCreateDestTableCommand::CreateFromFields(const QString &schema, const QString &tableName,
                                                  const TStringList &fields)
{
    TTableInfo info;
    info.Schema = schema;
    info.TableName = m_tableCreator->CleanTableName(tableName);
    for (const QString &line : fields) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = m_tableCreator->CleanFieldName(eq < 0 ? line : line.left(eq));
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
        m_tableCreator->CreateTable(&info);
    } catch (...) {
        m_tableCreator->SetTableInfo(nullptr);
        throw;
    }
    m_tableCreator->SetTableInfo(nullptr);
    return info.TableName;
}
