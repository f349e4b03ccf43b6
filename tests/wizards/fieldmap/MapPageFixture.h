// The table destination page's field map bound to one session's options, as
// the field-map tests drive it: the product's page (or a form of the test's
// own holding the map-columns box), its package and its controller.
#pragma once

#include "convert/UConvertSession.h"
#include "convert/UDestSetOptions.h"
#include "convert/USourceSetOptions.h"
#include "wizards/fieldmap/UFieldMapClassInit.h"
#include "wizards/fieldmap/UFieldMapUIPackage.h"
#include "wizards/fieldmap/UTableFieldMapController.h"
#include "wizards/fieldmap/UTableFieldMapView.h"
#include "wizards/forms/USetTableDlg.h"
#include "wizards/frame/UFindComponent.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTableWidget>

namespace fieldmaptest {

struct MapPage
{
    explicit MapPage(TConvertSession &Session, QWidget *Form = nullptr) : Owner(Form ? Form : &Page)
    {
        FieldMapClassInit();
        Package.Bind(Owner);
        Controller.SetSourceOptions(Session.SourceSetOptions()->ItemSourceOptions());
        Controller.SetDestOptions(Session.DestSetOptions()->ItemDestOptions());
        Controller.BindUIPackage(&Package);
    }

    QTableWidget *Grid() { return FindComponentOrRaise<QTableWidget>(Owner, QStringLiteral("grdFields")); }
    TTableFieldMapView *View() { return Controller.TableFieldMapView(); }
    int RowOf(const QString &source)
    {
        for (int row = 0; row < View()->RowCount(); ++row)
            if (View()->GetSourceField(row) == source)
                return row;
        return -1;
    }
    // Each row as include|source|target|format|NULLIF.
    QStringList Rows()
    {
        QStringList rows;
        for (int row = 0; row < View()->RowCount(); ++row)
            rows << QStringList{View()->IsIncluded(row) ? "x" : "-", View()->GetSourceField(row),
                                View()->GetDestField(row), View()->GetFormat(row), View()->GetNullIf(row)}
                        .join('|');
        return rows;
    }
    // The target field of each row.
    QStringList Targets()
    {
        QStringList names;
        for (int row = 0; row < View()->RowCount(); ++row)
            names << View()->GetDestField(row);
        return names;
    }
    template <class T>
    T *Control(const char *name)
    {
        return FindComponentOrRaise<T>(Owner, QLatin1String(name));
    }

    // The editor the grid opens on a cell: the list editors by their names,
    // the plain text editor as the viewport's own child.
    template <class Editor>
    Editor *Edit(int row, int column, const QString &name = QString())
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTableWidget *grid = Grid();
        grid->setCurrentCell(row, column);
        grid->editItem(grid->item(row, column));
        return grid->viewport()->findChild<Editor *>(name, Qt::FindDirectChildrenOnly);
    }

    TSetTableDlg Page;
    QWidget *Owner;
    TFieldMapUIPackage Package;
    TTableFieldMapController Controller;
};

} // namespace fieldmaptest
