/*
 * Presents the page's table as a field map, with typed access to the cells of each row. The
 * accessors here go through Cell, which checks the row and creates a missing item, so callers
 * never meet a null cell. The format choices belong to the view and the format column's editor
 * reads them through a pointer, which is why the destructor removes that editor. Validate looks
 * only at included rows and reports the first problem it finds.
 */
#include "wizards/fieldmap/UFieldMapView.h"

#include "platform/gui/DialogServices.h"
#include "platform/rtl/Exception.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/fieldmap/UFieldMapUIPackage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <cmath>

namespace {

// The format cell's editor: the destination's formats to pick from, or any
// text typed in (a format the list does not know is still a format).
class TFormatCellEditor : public QStyledItemDelegate
{
public:
    // Only the address of the list is kept: choices set later appear the next time an editor is
    // filled, and the list must outlive this delegate.
    TFormatCellEditor(const QStringList *choices, QObject *parent) : QStyledItemDelegate(parent), FChoices(choices) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cbbFormatEditor"));
        combo->setAccessibleName(QStringLiteral("Date/Number Format"));
        combo->setEditable(true);
        // Otherwise pressing Enter would add the typed text to the drop-down list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // createEditor is const but the commitData signal is not, hence the cast.
        auto *self = const_cast<TFormatCellEditor *>(this);
        // A format picked from the list goes into the cell at once, without waiting for the editor
        // to close.
        QObject::connect(combo, &QComboBox::activated, self, [self, combo](int) { emit self->commitData(combo); });
        return combo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // The list before the text: filling an editable combo box puts its
        // first item into the edit, which would replace the cell's format.
        combo->clear();
        combo->addItems(*FChoices);
        combo->setEditText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // For an editable combo box currentText is the text in its edit, so a typed format is
        // stored just like a picked one.
        model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
    }

private:
    const QStringList *FChoices;
};

bool NullIfColumnShown()
{
    // Without a session object factory the column stays visible.
    TConvertSessionObjectFactory *factory = SessionObjectFactory();
    return !factory || factory->ShowNullIfColumn();
}

Qt::ItemFlags FlagsOf(int column)
{
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The source field can be selected but not edited, and the include cell can only be checked;
    // the remaining columns take text.
    switch (column) {
    case TFieldMapView::ColInclude:
        return base | Qt::ItemIsUserCheckable;
    case TFieldMapView::ColSourceField:
        return base;
    default:
        return base | Qt::ItemIsEditable;
    }
}

} // namespace

TFieldMapView::TFieldMapView(TFieldMapUIPackage *package)
    : FMapColumns(package->cbMapColumns), FGrid(package->grdFields), FSelectAll(package->btnSelectAll),
      FSelectNone(package->btnSelectNone)
{
    FFormatEditor = new TFormatCellEditor(&FFormatChoices, FGrid);
    FGrid->setItemDelegateForColumn(ColFormat, FFormatEditor);
    HookEvent(FSelectAll, QStringLiteral("OnClick"), [this](QObject *sender) {
        SetAllIncluded(true);
        DoChange(sender);
    });
    HookEvent(FSelectNone, QStringLiteral("OnClick"), [this](QObject *sender) {
        SetAllIncluded(false);
        DoChange(sender);
    });
    // A page with the check box starts with the map's controls hidden, and ShowMapControls brings
    // them up once the box is checked. Without the box they are left as the page has them.
    if (FMapColumns) {
        HookEvent(FMapColumns, QStringLiteral("OnClick"), [this](QObject *) { ShowMapControls(); });
        for (QWidget *control : {static_cast<QWidget *>(FGrid), static_cast<QWidget *>(FSelectAll),
                                 static_cast<QWidget *>(FSelectNone)})
            control->setVisible(false);
    }
    if (!NullIfColumnShown())
        HideNullIfColumn();
}

// The format editor is a child of the grid, which usually outlives the view;
// it reads this view's choices, so it goes with the view.
TFieldMapView::~TFieldMapView()
{
    // The pointer reads null once the grid has been destroyed and has taken its child along; the
    // grid must not be touched then either.
    if (FFormatEditor) {
        // A Qt view does not own its delegates, so the column lets go of this one before it is
        // deleted.
        FGrid->setItemDelegateForColumn(ColFormat, nullptr);
        delete FFormatEditor.data();
    }
}

// Does nothing here; SetFormatChoices calls it after storing a list that is not empty.
void TFieldMapView::AfterFormatChoices()
{
}

// There is no flag at this level: reading gives false and SetFlag drops the value, so the
// controller can copy flags without asking whether the map has them.
bool TFieldMapView::GetFlag(int) const
{
    return false;
}

void TFieldMapView::SetFlag(int, bool)
{
}

QTableWidgetItem *TFieldMapView::Cell(int row, int column) const
{
    CheckRow(row);
    // The table returns null for a cell that was never set, so even a read may create the item.
    // The table owns it after setItem.
    QTableWidgetItem *item = FGrid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem();
        item->setFlags(FlagsOf(column));
        // Qt draws a check box only for an item that has a check state, so the include cell gets
        // one from the start.
        if (column == ColInclude)
            item->setCheckState(Qt::Unchecked);
        FGrid->setItem(row, column, item);
    }
    return item;
}

void TFieldMapView::CheckRow(int row) const
{
    // With three rows, 0 to 2 pass and 3 raises. Without this check Cell would create an item that
    // the table cannot place.
    if (row < 0 || row >= FGrid->rowCount())
        throw Exception(QStringLiteral("Grid row index out of bounds (") + QString::number(row) + QLatin1Char(')'));
}

bool TFieldMapView::IsIncluded(int row) const
{
    return Cell(row, ColInclude)->checkState() == Qt::Checked;
}

void TFieldMapView::SetIncluded(int row, bool value)
{
    Cell(row, ColInclude)->setCheckState(value ? Qt::Checked : Qt::Unchecked);
}

QString TFieldMapView::GetSourceField(int row) const
{
    return Cell(row, ColSourceField)->text();
}

void TFieldMapView::SetSourceField(int row, const QString &name)
{
    Cell(row, ColSourceField)->setText(name);
}

QString TFieldMapView::GetFormat(int row) const
{
    return Cell(row, ColFormat)->text();
}

void TFieldMapView::SetFormat(int row, const QString &format)
{
    Cell(row, ColFormat)->setText(format);
}

QString TFieldMapView::GetNullIf(int row) const
{
    return Cell(row, ColNullIf)->text();
}

void TFieldMapView::SetNullIf(int row, const QString &text)
{
    Cell(row, ColNullIf)->setText(text);
}

int TFieldMapView::RowCount() const
{
    return FGrid->rowCount();
}

void TFieldMapView::SetRowCount(int count)
{
    const int old = FGrid->rowCount();
    FGrid->setRowCount(count);
    // Only added rows get new cells: going from 3 rows to 5 fills rows 3 and 4 and leaves 0 to 2
    // as they were. When the table shrinks, the loop does not run.
    for (int row = old; row < count; ++row)
        for (int column = ColInclude; column <= ColNullIf; ++column)
            Cell(row, column);
}

// Neither the include mark nor the source field is among the cells emptied.
void TFieldMapView::ClearRow(int row)
{
    SetDestField(row, QString());
    SetFormat(row, QString());
    SetNullIf(row, QString());
}

// Replaces any NULLIF text the row had with the word NULL.
void TFieldMapView::SetDestFieldWithNullIf(int row, const QString &name)
{
    SetDestField(row, name);
    SetNullIf(row, QStringLiteral("NULL"));
}

bool TFieldMapView::IsMapColumns() const
{
    return !FMapColumns || FMapColumns->isChecked();
}

void TFieldMapView::SetMapColumns(bool value)
{
    if (FMapColumns)
        FMapColumns->setChecked(value);
}

QStringList TFieldMapView::GetIncludedRows() const
{
    // The row numbers are zero-based and go out as text; Validate turns them back into integers.
    QStringList rows;
    for (int row = 0; row < RowCount(); ++row)
        if (IsIncluded(row))
            rows << QString::number(row);
    return rows;
}

void TFieldMapView::SetFormatChoices(const QStringList &choices)
{
    // With nothing to choose from, the column is hidden, the stored choices stay as they were and
    // AfterFormatChoices is not called.
    if (choices.isEmpty()) {
        HideFormatColumn();
        return;
    }
    FFormatChoices = choices;
    AfterFormatChoices();
}

void TFieldMapView::HideFormatColumn()
{
    // A hidden column reads as width 0, so the width is taken first.
    const int width = FGrid->columnWidth(ColFormat);
    FGrid->setColumnHidden(ColFormat, true);
    // In the default rounding mode nearbyint takes a half to the even number: a width of 101 gives
    // 50, a width of 103 gives 52. Both name columns grow by this amount.
    const int half = static_cast<int>(std::nearbyint(width / 2.0));
    FGrid->setColumnWidth(ColSourceField, FGrid->columnWidth(ColSourceField) + half);
    FGrid->setColumnWidth(ColDestField, FGrid->columnWidth(ColDestField) + half);
}

void TFieldMapView::HideNullIfColumn()
{
    const int width = FGrid->columnWidth(ColNullIf);
    FGrid->setColumnHidden(ColNullIf, true);
    int gain = width / 2;
    int formatGain = 0;
    // The freed width is shared with the format column if that is visible: a NULLIF width of 100
    // gives 45 to each name column and 8 to the format, and with the format hidden 50 to each name
    // column. The order of the two hide methods therefore affects the final widths.
    if (!FGrid->isColumnHidden(ColFormat)) {
        gain -= 5;
        formatGain = 8;
    }
    FGrid->setColumnWidth(ColSourceField, FGrid->columnWidth(ColSourceField) + gain);
    FGrid->setColumnWidth(ColDestField, FGrid->columnWidth(ColDestField) + gain);
    if (formatGain)
        FGrid->setColumnWidth(ColFormat, FGrid->columnWidth(ColFormat) + formatGain);
}

void TFieldMapView::SetAllIncluded(bool value)
{
    for (int row = 0; row < RowCount(); ++row)
        SetIncluded(row, value);
}

void TFieldMapView::ShowMapControls()
{
    // Uses the check box unchecked, so this may run only on a page that has one; the constructor
    // hooks it under that condition.
    const bool shown = FMapColumns->isChecked();
    FGrid->setVisible(shown);
    FSelectAll->setVisible(shown);
    FSelectNone->setVisible(shown);
}

void TFieldMapView::Refuse(const QString &message, int row)
{
    ShowMessage(message, FGrid->window());
    FGrid->setFocus();
    // A caller with no particular row to point at passes -1, and only the focus moves.
    if (row >= 0)
        FGrid->selectRow(row);
}

// Returns true when the map may be used as it stands. The empty targets are looked for before the
// duplicates, since two rows without a target would otherwise be reported as equal to each other.
bool TFieldMapView::Validate()
{
    // A map that is switched off is not used, so its rows need not be complete.
    if (FMapColumns && !FMapColumns->isChecked())
        return true;
    const QStringList included = GetIncludedRows();
    if (included.isEmpty()) {
        Refuse(QStringLiteral("please select table fields."), -1);
        return false;
    }
    QList<int> rows;
    for (const QString &row : included)
        rows << row.toInt();
    for (int row : std::as_const(rows)) {
        if (GetDestField(row).isEmpty()) {
            // The user counts fields from 1: row 0 is reported as field #1.
            Refuse(QStringLiteral("please config field #") + QString::number(row + 1), row);
            return false;
        }
    }
    for (int i : std::as_const(rows)) {
        for (int j : std::as_const(rows)) {
            // The comparison is case-sensitive, so "ID" and "id" count as different. If rows 0 and
            // 2 both hold "ID", the pair i = 0, j = 2 is met first: the message names field #3 and
            // then field #1, and row 2, the later one, is selected.
            if (i != j && GetDestField(i) == GetDestField(j)) {
                Refuse(QStringLiteral("field #") + QString::number(j + 1) + QStringLiteral(" should not same as field #")
                           + QString::number(i + 1) + QStringLiteral(" please change it."),
                       j);
                return false;
            }
        }
    }
    return true;
}
