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
    TFormatCellEditor(const QStringList *Choices, QObject *Parent) : QStyledItemDelegate(Parent), FChoices(Choices) {}

    QWidget *createEditor(QWidget *Parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(Parent);
        combo->setObjectName(QStringLiteral("cbbFormatEditor"));
        combo->setAccessibleName(QStringLiteral("Date/Number Format"));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        auto *self = const_cast<TFormatCellEditor *>(this);
        QObject::connect(combo, &QComboBox::activated, self, [self, combo](int) { emit self->commitData(combo); });
        return combo;
    }

    void setEditorData(QWidget *Editor, const QModelIndex &Index) const override
    {
        auto *combo = static_cast<QComboBox *>(Editor);
        // The list before the text: filling an editable combo box puts its
        // first item into the edit, which would replace the cell's format.
        combo->clear();
        combo->addItems(*FChoices);
        combo->setEditText(Index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget *Editor, QAbstractItemModel *Model, const QModelIndex &Index) const override
    {
        Model->setData(Index, static_cast<QComboBox *>(Editor)->currentText(), Qt::EditRole);
    }

private:
    const QStringList *FChoices;
};

bool NullIfColumnShown()
{
    TConvertSessionObjectFactory *factory = SessionObjectFactory();
    return !factory || factory->ShowNullIfColumn();
}

Qt::ItemFlags FlagsOf(int Column)
{
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (Column) {
    case TFieldMapView::ColInclude:
        return base | Qt::ItemIsUserCheckable;
    case TFieldMapView::ColSourceField:
        return base;
    default:
        return base | Qt::ItemIsEditable;
    }
}

} // namespace

TFieldMapView::TFieldMapView(TFieldMapUIPackage *Package)
    : FMapColumns(Package->cbMapColumns), FGrid(Package->grdFields), FSelectAll(Package->btnSelectAll),
      FSelectNone(Package->btnSelectNone)
{
    FFormatEditor = new TFormatCellEditor(&FFormatChoices, FGrid);
    FGrid->setItemDelegateForColumn(ColFormat, FFormatEditor);
    HookEvent(FSelectAll, QStringLiteral("OnClick"), [this](QObject *Sender) {
        SetAllIncluded(true);
        DoChange(Sender);
    });
    HookEvent(FSelectNone, QStringLiteral("OnClick"), [this](QObject *Sender) {
        SetAllIncluded(false);
        DoChange(Sender);
    });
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
    if (FFormatEditor) {
        FGrid->setItemDelegateForColumn(ColFormat, nullptr);
        delete FFormatEditor.data();
    }
}

void TFieldMapView::AfterFormatChoices()
{
}

bool TFieldMapView::GetFlag(int) const
{
    return false;
}

void TFieldMapView::SetFlag(int, bool)
{
}

QTableWidgetItem *TFieldMapView::Cell(int Row, int Column) const
{
    CheckRow(Row);
    QTableWidgetItem *item = FGrid->item(Row, Column);
    if (!item) {
        item = new QTableWidgetItem();
        item->setFlags(FlagsOf(Column));
        if (Column == ColInclude)
            item->setCheckState(Qt::Unchecked);
        FGrid->setItem(Row, Column, item);
    }
    return item;
}

void TFieldMapView::CheckRow(int Row) const
{
    if (Row < 0 || Row >= FGrid->rowCount())
        throw Exception(QStringLiteral("Grid row index out of bounds (") + QString::number(Row) + QLatin1Char(')'));
}

bool TFieldMapView::IsIncluded(int Row) const
{
    return Cell(Row, ColInclude)->checkState() == Qt::Checked;
}

void TFieldMapView::SetIncluded(int Row, bool Value)
{
    Cell(Row, ColInclude)->setCheckState(Value ? Qt::Checked : Qt::Unchecked);
}

QString TFieldMapView::GetSourceField(int Row) const
{
    return Cell(Row, ColSourceField)->text();
}

void TFieldMapView::SetSourceField(int Row, const QString &Name)
{
    Cell(Row, ColSourceField)->setText(Name);
}

QString TFieldMapView::GetFormat(int Row) const
{
    return Cell(Row, ColFormat)->text();
}

void TFieldMapView::SetFormat(int Row, const QString &Format)
{
    Cell(Row, ColFormat)->setText(Format);
}

QString TFieldMapView::GetNullIf(int Row) const
{
    return Cell(Row, ColNullIf)->text();
}

void TFieldMapView::SetNullIf(int Row, const QString &Text)
{
    Cell(Row, ColNullIf)->setText(Text);
}

int TFieldMapView::RowCount() const
{
    return FGrid->rowCount();
}

void TFieldMapView::SetRowCount(int Count)
{
    const int old = FGrid->rowCount();
    FGrid->setRowCount(Count);
    for (int row = old; row < Count; ++row)
        for (int column = ColInclude; column <= ColNullIf; ++column)
            Cell(row, column);
}

void TFieldMapView::ClearRow(int Row)
{
    SetDestField(Row, QString());
    SetFormat(Row, QString());
    SetNullIf(Row, QString());
}

void TFieldMapView::SetDestFieldWithNullIf(int Row, const QString &Name)
{
    SetDestField(Row, Name);
    SetNullIf(Row, QStringLiteral("NULL"));
}

bool TFieldMapView::IsMapColumns() const
{
    return !FMapColumns || FMapColumns->isChecked();
}

void TFieldMapView::SetMapColumns(bool Value)
{
    if (FMapColumns)
        FMapColumns->setChecked(Value);
}

QStringList TFieldMapView::GetIncludedRows() const
{
    QStringList rows;
    for (int row = 0; row < RowCount(); ++row)
        if (IsIncluded(row))
            rows << QString::number(row);
    return rows;
}

void TFieldMapView::SetFormatChoices(const QStringList &Choices)
{
    if (Choices.isEmpty()) {
        HideFormatColumn();
        return;
    }
    FFormatChoices = Choices;
    AfterFormatChoices();
}

void TFieldMapView::HideFormatColumn()
{
    // A hidden column reads as width 0, so the width is taken first.
    const int width = FGrid->columnWidth(ColFormat);
    FGrid->setColumnHidden(ColFormat, true);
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
    if (!FGrid->isColumnHidden(ColFormat)) {
        gain -= 5;
        formatGain = 8;
    }
    FGrid->setColumnWidth(ColSourceField, FGrid->columnWidth(ColSourceField) + gain);
    FGrid->setColumnWidth(ColDestField, FGrid->columnWidth(ColDestField) + gain);
    if (formatGain)
        FGrid->setColumnWidth(ColFormat, FGrid->columnWidth(ColFormat) + formatGain);
}

void TFieldMapView::SetAllIncluded(bool Value)
{
    for (int row = 0; row < RowCount(); ++row)
        SetIncluded(row, Value);
}

void TFieldMapView::ShowMapControls()
{
    const bool shown = FMapColumns->isChecked();
    FGrid->setVisible(shown);
    FSelectAll->setVisible(shown);
    FSelectNone->setVisible(shown);
}

void TFieldMapView::Refuse(const QString &Message, int Row)
{
    ShowMessage(Message, FGrid->window());
    FGrid->setFocus();
    if (Row >= 0)
        FGrid->selectRow(Row);
}

bool TFieldMapView::Validate()
{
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
            Refuse(QStringLiteral("please config field #") + QString::number(row + 1), row);
            return false;
        }
    }
    for (int i : std::as_const(rows)) {
        for (int j : std::as_const(rows)) {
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
