// The target tables of the "Map Items" page: column 2 is a pick list of the
// target schema's tables and "To Be Created" (a table the copy makes under
// the source table's name). New rows are matched to target tables by name.
// The button of a rows cell shows the target table's rows in the data view.
#pragma once

#include "wizards/itemmap/UItemMapDestColumnView.h"
#include "wizards/models/UItemMapItem.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class QTableWidget;
class TGridButtonColumn;
class TPickListDelegate;
class TTableCreator;

class TTableItemMapDestColumnView : public TItemMapDestColumnView
{
public:
    explicit TTableItemMapDestColumnView(TItemMapUIPackage *package);
    ~TTableItemMapDestColumnView() override;

    // The target database's tables (of its default schema) as the choices.
    void FillDestChoices();
    // The list, then "To Be Created".
    void SetDestChoices(const QStringList &tables);
    QStringList DestChoices() const;
    // Each row to the target table of its source name (without its last
    // extension), else of that name as a new table would be named, else
    // "To Be Created"; every row is included.
    void MatchDestItems();
    // Adds the name to the choices when missing, then chooses it.
    void SetRowDest(int row, const QString &name);
    // The row's chosen destination; empty when none.
    QString GetDestItem(int row) const;
    void LoadRows(const TItemMapItemList &items);
    void SaveRows(TItemMapItemList &items) const;

    // The rows of the row's target table, on the target side; nothing for a
    // row without one or with a table still to be created.
    void ShowDestTableData(int row);

    // Every included row has a destination, and some row is included.
    bool Validate() override;

protected:
    void InitColumns() override;

private:
    int IndexOfChoice(const QString &name) const;
    QString CleanTableName(const QString &name);

    QPointer<QTableWidget> FGridGuard;
    std::unique_ptr<TPickListDelegate> FDelegate;
    std::unique_ptr<TTableCreator> FTableCreator;
    std::unique_ptr<TGridButtonColumn> FRowsButtons;
};
