// Finding a page's controls by their component name. A page form owns every
// control on it however deeply the control sits in panels, so the lookup
// searches all of the form's descendants, compares names ignoring
// ASCII letter case, and stops at an embedded form (whose controls belong to
// that form). Besides widgets it finds actions (pop-up menu items) and the
// named columns of grids, which are registered as small named children of
// their grid (TGridColumn).
//
// The typed forms convert the found object to the class the caller needs; an
// object of another class is the invalid-cast error, never "absent".
#pragma once

#include "platform/rtl/Exception.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QTableWidget;

// The invalid-cast error of a checked class conversion ("Invalid class typecast").
class EInvalidCast : public Exception
{
public:
    EInvalidCast();
};

// A grid column that the lookup finds by name; it carries the column's index.
class TGridColumn : public QObject
{
    Q_OBJECT
public:
    TGridColumn(QTableWidget *grid, const QString &name, int index);
    QTableWidget *Grid() const;
    int Index() const { return FIndex; }

private:
    int FIndex;
};

// Registers the grid's columns by name, column i named Names[i]; an empty
// name leaves that column unnamed.
void RegisterGridColumns(QTableWidget *grid, const QStringList &names);

// Marks a widget as a form of its own: the lookup of an outer form finds the
// embedded form itself but none of its controls.
void MarkAsForm(QObject *form);
bool IsForm(const QObject *object);

// The object named Name owned by the form Owner, or null.
QObject *FindComponentByName(QObject *owner, const QString &name);
// The same, raising "Can not find '<Name>' in '<owner's name>'" when absent.
QObject *FindComponentOrRaise(QObject *owner, const QString &name);

// Typed forms: the found object as T; another class raises EInvalidCast.
template <class T>
T *FindComponentByName(QObject *owner, const QString &name)
{
    QObject *found = FindComponentByName(owner, name);
    if (!found)
        return nullptr;
    if (T *typed = dynamic_cast<T *>(found))
        return typed;
    throw EInvalidCast();
}

template <class T>
T *FindComponentOrRaise(QObject *owner, const QString &name)
{
    QObject *found = FindComponentOrRaise(owner, name);
    if (T *typed = dynamic_cast<T *>(found))
        return typed;
    throw EInvalidCast();
}
