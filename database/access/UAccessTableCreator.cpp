/*
 * Supplies the Access answers that the general table creator asks for through its virtual methods.
 * The type list offers display words, and GetSqlTypeName later turns the few that differ into
 * statement words, so both must spell them alike. The helper, the clauses and the name check are
 * separate overrides that share no state.
 */
#include "database/access/UAccessTableCreator.h"

#include "platform/dac/AccessTypes.h"
#include "database/access/UAccessDBHelper.h"

// The comparison is exact and case-sensitive: "AutoNumber" becomes "Counter", while "YesNo" and
// "Text(255)" pass through unchanged.
QString TAccessTableCreator::GetSqlTypeName(const QString &type)
{
    // Only the dialog's display words differ from the statement's; everything
    // else (the dictionary's own type texts included) is written as it is.
    if (type == QLatin1String("Date/Time"))
        return QStringLiteral("DateTime");
    if (type == QLatin1String("AutoNumber"))
        return QStringLiteral("Counter");
    if (type == QLatin1String("Yes/No"))
        return QStringLiteral("YESNO");
    if (type == QLatin1String("OLE Object"))
        return QStringLiteral("LONGBINARY");
    return type;
}

int TAccessTableCreator::MaxFieldNameLength()
{
    return 64;
}

bool TAccessTableCreator::SupportsDefaultValue()
{
    return false;
}

std::unique_ptr<TDBHelper> TAccessTableCreator::CreateDBHelper()
{
    return std::make_unique<TAccessDBHelper>();
}

QString TAccessTableCreator::GetDefaultClause()
{
    return QString();
}

QString TAccessTableCreator::GetAutoIncrementClause()
{
    return QString();
}

void TAccessTableCreator::FillTypeList()
{
    FTypeList = {QStringLiteral("Text(255)"), QStringLiteral("Memo"),     QStringLiteral("Number"),
                  QStringLiteral("Integer"),   QStringLiteral("DateTime"), QStringLiteral("Date"),
                  QStringLiteral("Time"),      QStringLiteral("TimeStamp"), QStringLiteral("Currency"),
                  QStringLiteral("AutoNumber"), QStringLiteral("YesNo"),   QStringLiteral("OLE Object")};
    FDefaultFieldType = QStringLiteral("Text(255)");
}

// These texts must match their entries in FillTypeList letter for letter to denote the same types.
void TAccessTableCreator::FillNonKeyTypes()
{
    FNonKeyTypes = {QStringLiteral("OLE Object"), QStringLiteral("Memo")};
}

// An empty result means the name is accepted; otherwise the result is the message text for the
// refused name.
QString TAccessTableCreator::RefusedTableName(const QString &name)
{
    return dac::AccessNameRuleBroken(name).isEmpty() ? QString() : dac::InvalidNameText(name);
}
