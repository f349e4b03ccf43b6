#include "database/UTableCreateHelper.h"

#include "foundation/ULog.h"
#include "database/UDBHelper.h"
#include "database/UDBObjectFactory.h"
#include "database/UFieldKindTypeMap.h"

TTableCreateHelper::TTableCreateHelper()
    : m_fieldTypeMap(std::make_unique<TFieldKindTypeMap>())
{
}

TTableCreateHelper::~TTableCreateHelper() = default;

void TTableCreateHelper::MapFieldTypes(const TStringList &fields, const QString &destDBType)
{
    m_fieldTypeMap->SelectDBType(destDBType);
    TLog::Global()->Debug(QStringLiteral("Source DB Type: Query"));
    TLog::Global()->Debug(fields.Text());
    m_mappedFields.Clear();
    for (int i = 0; i < fields.Count(); ++i)
        m_mappedFields.Add(fields.Names(i) + QLatin1Char('=') + m_fieldTypeMap->MapType(fields.ValueFromIndex(i)));
    TDBObjectFactory::CreateDBHelper(destDBType)->AdjustFieldTypes(m_mappedFields);
    TLog::Global()->Debug(QStringLiteral("Dest DB Type: ") + destDBType);
    TLog::Global()->Debug(m_mappedFields.Text());
}
