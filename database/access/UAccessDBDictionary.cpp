/*
 * Works out a table's primary key from its column names or, failing that, from the database's key
 * metadata, and answers schema questions with nothing, as Access has none. GetConstraints needs
 * info.Columns filled beforehand: the guess and the spelling of the key entries both come from it.
 */
#include "database/access/UAccessDBDictionary.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "foundation/ULog.h"
#include "database/UTableInfo.h"
#include "platform/dac/Uni.h"

void TAccessDBDictionary::GetConstraints(const QString &schema, const QString &table, TTableInfo &info)
{
    TLog::Global()->Info(QStringLiteral("TAccessDBDictionary.GetConstraints: ") + schema
                         + QLatin1Char('.') + table);
    // SameText ignores case, so "ID" matches too and is stored in its own spelling. A match ends
    // the method before the metadata query is opened.
    for (const QString &column : info.Columns) {
        if (SameText(column, QStringLiteral("id"))) {
            info.PrimaryKey.SetValues(column, TTableInfo::FlagText(true));
            TLog::Global()->Info(QStringLiteral("TAccessDBDictionary.GetConstraints: guess pk is id column."));
            return;
        }
    }
    // Every key column is marked: a key of several columns (OrderID,
    // ProductID) must stay whole, or the target would refuse most rows.
    auto metaData = NewMetaData(QStringLiteral("SpecialColumns"), schema, table);
    metaData->Open();
    TField *name = metaData->FieldByName(QStringLiteral("COLUMN_NAME"));
    for (; !metaData->Eof(); metaData->Next()) {
        const QString column = name->AsString();
        // Spelled as in Columns, which keys the lists.
        QString spelled = column;
        // A reported column that Columns does not hold is entered in the database's spelling.
        for (const QString &existing : info.Columns)
            if (SameText(existing, column)) {
                spelled = existing;
                break;
            }
        info.PrimaryKey.SetValues(spelled, TTableInfo::FlagText(true));
    }
}

std::unique_ptr<TStringList> TAccessDBDictionary::GetSchemaNames()
{
    return std::make_unique<TStringList>();
}

QString TAccessDBDictionary::GetDefaultSchemaName()
{
    return QString();
}
