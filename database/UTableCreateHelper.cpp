/*
 * Turns name=field type lines into name=native type lines for a target database kind, first line
 * by line through the type map, then over the whole list through the kind's own helper.
 */
#include "database/UTableCreateHelper.h"

#include "foundation/ULog.h"
#include "database/UDBHelper.h"
#include "database/UDBObjectFactory.h"
#include "database/UFieldKindTypeMap.h"

TTableCreateHelper::TTableCreateHelper()
    : FFieldTypeMap(std::make_unique<TFieldKindTypeMap>())
{
}

TTableCreateHelper::~TTableCreateHelper() = default;

void TTableCreateHelper::MapFieldTypes(const TStringList &fields, const QString &destDBType)
{
    FFieldTypeMap->SelectDBType(destDBType);
    TLog::Global()->Debug(QStringLiteral("Source DB Type: Query"));
    TLog::Global()->Debug(fields.Text());
    // Cleared first, so a second call replaces the earlier result instead of adding to it.
    FMappedFields.Clear();
    for (int i = 0; i < fields.Count(); ++i)
        FMappedFields.Add(fields.Names(i) + QLatin1Char('=') + FFieldTypeMap->MapType(fields.ValueFromIndex(i)));
    TDBObjectFactory::CreateDBHelper(destDBType)->AdjustFieldTypes(FMappedFields);
    TLog::Global()->Debug(QStringLiteral("Dest DB Type: ") + destDBType);
    TLog::Global()->Debug(FMappedFields.Text());
}
