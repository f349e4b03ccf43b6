#include "wizards/frame/UFindComponent.h"

#include "platform/rtl/SysUtils.h"

#include <QTableWidget>
#include <QVariant>

namespace {

const char *const FormMark = "tarnwickForm";

// Depth first in child order, which is the order the form made its controls.
QObject *Search(const QObject *Parent, const QString &Name)
{
    for (QObject *child : Parent->children()) {
        if (SameText(child->objectName(), Name))
            return child;
        if (IsForm(child))
            continue;
        if (QObject *found = Search(child, Name))
            return found;
    }
    return nullptr;
}

} // namespace

EInvalidCast::EInvalidCast() : Exception(QStringLiteral("Invalid class typecast")) {}

TGridColumn::TGridColumn(QTableWidget *Grid, const QString &Name, int Index)
    : QObject(Grid), FIndex(Index)
{
    setObjectName(Name);
}

QTableWidget *TGridColumn::Grid() const
{
    return static_cast<QTableWidget *>(parent());
}

void RegisterGridColumns(QTableWidget *Grid, const QStringList &Names)
{
    for (int i = 0; i < Names.size(); ++i)
        if (!Names[i].isEmpty())
            new TGridColumn(Grid, Names[i], i); // owned by the grid
}

void MarkAsForm(QObject *Form)
{
    Form->setProperty(FormMark, true);
}

bool IsForm(const QObject *Object)
{
    return Object->property(FormMark).toBool();
}

QObject *FindComponentByName(QObject *Owner, const QString &Name)
{
    if (!Owner || Name.isEmpty())
        return nullptr;
    return Search(Owner, Name);
}

QObject *FindComponentOrRaise(QObject *Owner, const QString &Name)
{
    if (QObject *found = FindComponentByName(Owner, Name))
        return found;
    throw Exception(QStringLiteral("Can not find '") + Name + QStringLiteral("' in '")
                    + (Owner ? Owner->objectName() : QString()) + QStringLiteral("'"));
}
