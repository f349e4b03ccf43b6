/*
 * Looks up named objects below a page form by walking its object tree, and throws when a required
 * one is absent. Grid columns take part because each is registered as a named child object of its
 * grid, and a dynamic property marks the forms at which the walk stops.
 */
#include "wizards/frame/UFindComponent.h"

#include "platform/rtl/SysUtils.h"

#include <QTableWidget>
#include <QVariant>

namespace {

const char *const FormMark = "tarnwickForm";

// Depth first in child order, which is the order the form made its controls.
QObject *Search(const QObject *parent, const QString &name)
{
    for (QObject *child : parent->children()) {
        // The name is compared before the form test, so an embedded form can be found itself
        // although its children are skipped.
        if (SameText(child->objectName(), name))
            return child;
        if (IsForm(child))
            continue;
        if (QObject *found = Search(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

EInvalidCast::EInvalidCast() : Exception(QStringLiteral("Invalid class typecast")) {}

TGridColumn::TGridColumn(QTableWidget *grid, const QString &name, int index)
    : QObject(grid), FIndex(index)
{
    setObjectName(name);
}

QTableWidget *TGridColumn::Grid() const
{
    // The cast holds because the constructor takes only a QTableWidget as parent.
    return static_cast<QTableWidget *>(parent());
}

void RegisterGridColumns(QTableWidget *grid, const QStringList &names)
{
    // Skipping an empty name does not shift the rest: names "A", "", "C" register the indexes 0
    // and 2.
    for (int i = 0; i < names.size(); ++i)
        if (!names[i].isEmpty())
            new TGridColumn(grid, names[i], i); // owned by the grid
}

void MarkAsForm(QObject *form)
{
    form->setProperty(FormMark, true);
}

bool IsForm(const QObject *object)
{
    // An object never marked has no such property, which reads as false.
    return object->property(FormMark).toBool();
}

QObject *FindComponentByName(QObject *owner, const QString &name)
{
    // An empty name would otherwise match the first unnamed child.
    if (!owner || name.isEmpty())
        return nullptr;
    return Search(owner, name);
}

QObject *FindComponentOrRaise(QObject *owner, const QString &name)
{
    // A null owner ends in the same error, with an empty owner name.
    if (QObject *found = FindComponentByName(owner, name))
        return found;
    throw Exception(QStringLiteral("Can not find '") + name + QStringLiteral("' in '")
                    + (owner ? owner->objectName() : QString()) + QStringLiteral("'"));
}
