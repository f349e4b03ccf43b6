#include "wizards/fieldmap/UTableFieldMapView.h"

#include "wizards/frame/UControlEvents.h"
#include "wizards/fieldmap/UFieldMapUIPackage.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

constexpr int ChoiceIndexRole = Qt::UserRole + 1;

// The destination cell's editor: a list of the target's fields. Picking one
// writes the choice into the cell at once and tells the view, which hands it
// to the controller (the matching format follows the field).
class TDestFieldCellEditor : public QStyledItemDelegate
{
public:
    TDestFieldCellEditor(TTableFieldMapView *view, QObject *parent) : QStyledItemDelegate(parent), FView(view) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cbbDestFieldEditor"));
        combo->setAccessibleName(QStringLiteral("Table Field"));
        auto *self = const_cast<TDestFieldCellEditor *>(this);
        // The row comes from the edited cell, not from the grid's current
        // row, which a mouse user may have moved elsewhere.
        const QPersistentModelIndex cell(index);
        QObject::connect(combo, &QComboBox::activated, self, [self, combo, cell](int) {
            const QString picked = combo->currentText();
            emit self->commitData(combo);
            emit self->closeEditor(combo);
            if (cell.isValid())
                self->FView->DestFieldPicked(cell.row(), picked);
        });
        return combo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // The list before the choice: an index set into an empty list is lost.
        combo->clear();
        combo->addItems(FView->DestFieldChoices());
        const QVariant chosen = index.data(ChoiceIndexRole);
        combo->setCurrentIndex(chosen.isValid() ? chosen.toInt() : -1);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        model->setData(index, combo->currentIndex(), ChoiceIndexRole);
        model->setData(index, combo->currentText(), Qt::DisplayRole);
    }

private:
    TTableFieldMapView *FView;
};

} // namespace

TTableFieldMapView::TTableFieldMapView(TFieldMapUIPackage *package) : TFieldMapView(package)
{
    QTableWidget *grid = Grid();
    FDestEditor = new TDestFieldCellEditor(this, grid);
    grid->setItemDelegateForColumn(ColDestField, FDestEditor);
    HookEvent(grid, QStringLiteral("OnSelectCell"), [this, grid](QObject *sender) {
        if (OnSelectCell)
            OnSelectCell(sender, grid->currentColumn(), grid->currentRow());
    });
}

TTableFieldMapView::~TTableFieldMapView()
{
    if (FDestEditor) {
        Grid()->setItemDelegateForColumn(ColDestField, nullptr);
        delete FDestEditor.data();
    }
}

QString TTableFieldMapView::GetDestField(int row) const
{
    const QVariant chosen = Cell(row, ColDestField)->data(ChoiceIndexRole);
    const int index = chosen.isValid() ? chosen.toInt() : -1;
    return FChoices.value(index);
}

void TTableFieldMapView::SetDestField(int row, const QString &name)
{
    int index = -1;
    if (!name.isEmpty())
        index = FChoices.indexOf(name, 0);
    if (index < 0 && !name.isEmpty())
        for (int i = 0; i < FChoices.size() && index < 0; ++i)
            if (FChoices.at(i).compare(name, Qt::CaseInsensitive) == 0)
                index = i;
    QTableWidgetItem *cell = Cell(row, ColDestField);
    cell->setData(ChoiceIndexRole, index);
    cell->setText(FChoices.value(index));
}

void TTableFieldMapView::SetDestFieldChoices(const QStringList &choices)
{
    FChoices = choices;
}

void TTableFieldMapView::DestFieldPicked(int row, const QString &text)
{
    FEditedRow = row;
    FEditedText = text;
    if (OnDestFieldSelect)
        CallGuarded([&] { OnDestFieldSelect(Grid()); });
    FEditedRow = -1;
}
