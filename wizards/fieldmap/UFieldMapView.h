// The grid in which the user maps source columns to destination fields. Its
// columns, by position: 0 include (check box), 1 source field, 2 destination
// field (how a row names it is up to the destination's view), 3 date/number
// format (a combo box of the destination's formats, free text allowed),
// 4 NULLIF text. Rows count from 0; the messages count them from 1.
#pragma once

#include "wizards/frame/UDataConvertView.h"

#include <QAbstractItemDelegate>
#include <QPointer>
#include <QStringList>

class QCheckBox;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class TFieldMapUIPackage;

class TFieldMapView : public TDataConvertView
{
public:
    enum TColumn { ColInclude = 0, ColSourceField = 1, ColDestField = 2, ColFormat = 3, ColNullIf = 4 };

    explicit TFieldMapView(TFieldMapUIPackage *package);
    ~TFieldMapView() override;

    // Without the map-columns box, or with it checked: at least one row
    // included, each included row mapped, and no target field twice.
    bool Validate() override;
    virtual void AfterFormatChoices();
    virtual QString GetDestField(int row) const = 0;
    virtual void SetDestField(int row, const QString &name) = 0;
    virtual bool GetFlag(int row) const;
    virtual void SetFlag(int row, bool value);

    bool IsIncluded(int row) const;
    void SetIncluded(int row, bool value);
    QString GetSourceField(int row) const;
    void SetSourceField(int row, const QString &name);
    QString GetFormat(int row) const;
    void SetFormat(int row, const QString &format);
    QString GetNullIf(int row) const;
    void SetNullIf(int row, const QString &text);
    int RowCount() const;
    // New rows come with every cell present and empty, not included.
    void SetRowCount(int count);
    // The destination field, the format and the NULLIF text emptied.
    void ClearRow(int row);
    // The destination field, and "NULL" as the NULLIF text.
    void SetDestFieldWithNullIf(int row, const QString &name);
    // The box's state; true when the page has none.
    bool IsMapColumns() const;
    void SetMapColumns(bool value);
    // The positions of the included rows, as decimal texts.
    QStringList GetIncludedRows() const;

    // An empty list hides the format column; otherwise it is what the
    // format cells offer.
    void SetFormatChoices(const QStringList &choices);
    const QStringList &FormatChoices() const { return FFormatChoices; }
    void HideFormatColumn();
    void HideNullIfColumn();

    QTableWidget *Grid() const { return FGrid; }
    QCheckBox *MapColumnsBox() const { return FMapColumns; }

protected:
    // The cell, made on first use so that a cell never set reads as empty.
    QTableWidgetItem *Cell(int row, int column) const;
    void CheckRow(int row) const;

private:
    void SetAllIncluded(bool value);
    void ShowMapControls();
    void Refuse(const QString &message, int row);

    QCheckBox *FMapColumns;
    QTableWidget *FGrid;
    QPushButton *FSelectAll;
    QPushButton *FSelectNone;
    QStringList FFormatChoices;
    QPointer<QAbstractItemDelegate> FFormatEditor;
};
