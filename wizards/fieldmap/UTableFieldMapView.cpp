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
    TDestFieldCellEditor(TTableFieldMapView *View, QObject *Parent) : QStyledItemDelegate(Parent), FView(View) {}

    QWidget *createEditor(QWidget *Parent, const QStyleOptionViewItem &, const QModelIndex &Index) const override
    {
        auto *combo = new QComboBox(Parent);
        combo->setObjectName(QStringLiteral("cbbDestFieldEditor"));
        combo->setAccessibleName(QStringLiteral("Table Field"));
        auto *self = const_cast<TDestFieldCellEditor *>(this);
        // The row comes from the edited cell, not from the grid's current
        // row, which a mouse user may have moved elsewhere.
        const QPersistentModelIndex cell(Index);
        QObject::connect(combo, &QComboBox::activated, self, [self, combo, cell](int) {
            const QString picked = combo->currentText();
            emit self->commitData(combo);
            emit self->closeEditor(combo);
            if (cell.isValid())
                self->FView->DestFieldPicked(cell.row(), picked);
        });
        return combo;
    }

    void setEditorData(QWidget *Editor, const QModelIndex &Index) const override
    {
        auto *combo = static_cast<QComboBox *>(Editor);
        // The list before the choice: an index set into an empty list is lost.
        combo->clear();
        combo->addItems(FView->DestFieldChoices());
        const QVariant chosen = Index.data(ChoiceIndexRole);
        combo->setCurrentIndex(chosen.isValid() ? chosen.toInt() : -1);
    }

    void setModelData(QWidget *Editor, QAbstractItemModel *Model, const QModelIndex &Index) const override
    {
        auto *combo = static_cast<QComboBox *>(Editor);
        Model->setData(Index, combo->currentIndex(), ChoiceIndexRole);
        Model->setData(Index, combo->currentText(), Qt::DisplayRole);
    }

private:
    TTableFieldMapView *FView;
};

} // namespace

TTableFieldMapView::TTableFieldMapView(TFieldMapUIPackage *Package) : TFieldMapView(Package)
{
    QTableWidget *grid = Grid();
    FDestEditor = new TDestFieldCellEditor(this, grid);
    grid->setItemDelegateForColumn(ColDestField, FDestEditor);
    HookEvent(grid, QStringLiteral("OnSelectCell"), [this, grid](QObject *Sender) {
        if (OnSelectCell)
            OnSelectCell(Sender, grid->currentColumn(), grid->currentRow());
    });
}

TTableFieldMapView::~TTableFieldMapView()
{
    if (FDestEditor) {
        Grid()->setItemDelegateForColumn(ColDestField, nullptr);
        delete FDestEditor.data();
    }
}

QString TTableFieldMapView::GetDestField(int Row) const
{
    const QVariant chosen = Cell(Row, ColDestField)->data(ChoiceIndexRole);
    const int index = chosen.isValid() ? chosen.toInt() : -1;
    return FChoices.value(index);
}

void TTableFieldMapView::SetDestField(int Row, const QString &Name)
{
    int index = -1;
    if (!Name.isEmpty())
        index = FChoices.indexOf(Name, 0);
    if (index < 0 && !Name.isEmpty())
        for (int i = 0; i < FChoices.size() && index < 0; ++i)
            if (FChoices.at(i).compare(Name, Qt::CaseInsensitive) == 0)
                index = i;
    QTableWidgetItem *cell = Cell(Row, ColDestField);
    cell->setData(ChoiceIndexRole, index);
    cell->setText(FChoices.value(index));
}

void TTableFieldMapView::SetDestFieldChoices(const QStringList &Choices)
{
    FChoices = Choices;
}

void TTableFieldMapView::DestFieldPicked(int Row, const QString &Text)
{
    FEditedRow = Row;
    FEditedText = Text;
    if (OnDestFieldSelect)
        CallGuarded([&] { OnDestFieldSelect(Grid()); });
    FEditedRow = -1;
}
