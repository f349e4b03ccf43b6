/*
 * A table view for query results that keeps its own record of what is selected: a column, a row, a
 * cell or everything. Clicks on the headers, the corner button and the cells go to the selection
 * object, which stores the mode, sets Qt's selection behaviour and colours columns. Those colours
 * reach the screen through a delegate that asks the grid for them. Copying turns the stored mode
 * into text read from a TSqlQueryModel; with another kind of model there is nothing to copy.
 */
#include "shell/sql/UPanDBGrid.h"

#include "foundation/UStringUtil.h"
#include "shell/sql/USqlQueryModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

const QColor TPanDBGrid::SelectedColor = QColor(0x33, 0x66, 0xcc);

namespace {

const QChar Tab = QLatin1Char('\t');

// Paints a selected column's cells in its colour.
class TColumnColorDelegate : public QStyledItemDelegate
{
public:
    explicit TColumnColorDelegate(TPanDBGrid *grid) : QStyledItemDelegate(grid), FGrid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the option from the model, so it must come first or it could
        // overwrite the colours set below.
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor c = FGrid->ColumnColor(index.column());
        if (c.isValid()) {
            option->backgroundBrush = c;
            option->palette.setColor(QPalette::Text, Qt::white);
        }
    }

private:
    TPanDBGrid *FGrid;
};

} // namespace

TDBGridSelectOptions::TDBGridSelectOptions(TPanDBGrid *grid) : FGrid(grid)
{
}

void TDBGridSelectOptions::ResetColors()
{
    // An invalid colour stands for "none": the delegate then leaves the cell's normal look.
    FGrid->SetAllColumnColors(QColor());
}

void TDBGridSelectOptions::SelectColumn(int index)
{
    ResetColors();
    FMode = smColumn;
    FColumn = index;
    FRow = -1;
    FGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Keeps the current row, or takes row 0 when there is none (CurrentRow gives -1).
    if (QAbstractItemModel *model = FGrid->model())
        FGrid->setCurrentIndex(model->index(std::max(FGrid->CurrentRow(), 0), index));
    FGrid->SetColumnColor(index, TPanDBGrid::SelectedColor);
}

// Record numbers start at 1 and model rows at 0: record 5 selects row 4.
void TDBGridSelectOptions::SelectRow(int recordNumber)
{
    ResetColors();
    FMode = smRow;
    FColumn = -1;
    FRow = recordNumber;
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (QAbstractItemModel *model = FGrid->model())
        FGrid->setCurrentIndex(model->index(recordNumber - 1, std::max(FGrid->currentIndex().column(), 0)));
    FGrid->selectRow(recordNumber - 1);
}

void TDBGridSelectOptions::SelectCell(int column, int row)
{
    ResetColors();
    FMode = smCell;
    FColumn = column;
    FRow = row;
    FGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
}

void TDBGridSelectOptions::SelectAll()
{
    // Everything is coloured already; the other modes reset the colours when they take over.
    if (FMode == smAll)
        return;
    FMode = smAll;
    FColumn = -1;
    FRow = -1;
    FGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    FGrid->SetAllColumnColors(TPanDBGrid::SelectedColor);
}

// Column and all modes give a title line and end each line with CRLF; row and cell modes give bare
// values of the current row. For columns id and name with one row 1, Ann, all mode gives "id",
// tab, "name", CRLF, "1", tab, "Ann", CRLF, while row mode gives just "1", tab, "Ann".
QString TDBGridSelectOptions::SelectionText()
{
    TSqlQueryModel *model = FGrid->QueryModel();
    if (FMode == smNone || !model || model->rowCount() == 0)
        return QString();
    auto value = [&](int row, int column) {
        return model->data(model->index(row, column), TSqlQueryModel::CopyRole).toString();
    };
    auto title = [&](int column) { return model->headerData(column, Qt::Horizontal).toString(); };
    const int current = std::max(FGrid->CurrentRow(), 0);
    const int columns = model->columnCount();
    QString text;
    switch (FMode) {
    case smColumn:
        // The column was stored at the click; the model may have fewer columns by now.
        if (FColumn < 0 || FColumn >= columns)
            return QString();
        // Rows are read in blocks, so the rest must be fetched before rowCount can bound the loop.
        model->FetchAll();
        text = title(FColumn) + CRLF;
        for (int r = 0; r < model->rowCount(); ++r)
            text += value(r, FColumn) + CRLF;
        break;
    case smRow:
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                text += Tab;
            text += value(current, c);
        }
        break;
    case smCell:
        if (FColumn < 0 || FColumn >= columns)
            return QString();
        text = value(current, FColumn);
        break;
    case smAll: {
        model->FetchAll();
        QStringList line;
        for (int c = 0; c < columns; ++c)
            line << title(c);
        text = line.join(Tab) + CRLF;
        for (int r = 0; r < model->rowCount(); ++r) {
            line.clear();
            for (int c = 0; c < columns; ++c)
                line << value(r, c);
            text += line.join(Tab) + CRLF;
        }
        break;
    }
    case smNone:
        break;
    }
    return text;
}

void TDBGridSelectOptions::CopyToClipboard()
{
    TSqlQueryModel *model = FGrid->QueryModel();
    // Leaves the clipboard's old content alone when there is nothing to copy.
    if (FMode == smNone || !model || model->rowCount() == 0)
        return;
    // Reading every row moves nothing the user sees: the current record stays.
    const QModelIndex current = FGrid->currentIndex();
    const QString text = SelectionText();
    if (current.isValid())
        FGrid->setCurrentIndex(current);
    QApplication::clipboard()->setText(text);
}

TPanDBGrid::TPanDBGrid(QWidget *parent) : QTableView(parent), FSelection(std::make_unique<TDBGridSelectOptions>(this))
{
    setSortingEnabled(false);
    // A view does not own its delegate; the delegate is freed as a child of the grid.
    setItemDelegate(new TColumnColorDelegate(this));
    setAlternatingRowColors(false);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fitting the columns looks at the first page of rows, as the rows read
    // first gave their widths: the grid may have millions of rows.
    horizontalHeader()->setResizeContentsPrecision(TSqlQueryModel::FetchBlock);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (hasRows() || model())
            FSelection->SelectColumn(column);
    });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
        if (hasRows())
            FSelection->SelectRow(row + 1);
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            FSelection->SelectCell(index.column(), index.row());
    });
    // QTableView has no accessor for its corner button, so it is looked up among the children.
    if (auto *corner = findChild<QAbstractButton *>())
        connect(corner, &QAbstractButton::clicked, this, [this]() {
            if (model())
                FSelection->SelectAll();
        });
}

TPanDBGrid::~TPanDBGrid() = default;

TSqlQueryModel *TPanDBGrid::QueryModel() const
{
    // Null without a model or with one of another type, so callers must check.
    return dynamic_cast<TSqlQueryModel *>(model());
}

bool TPanDBGrid::hasRows() const
{
    return model() && model()->rowCount() > 0;
}

int TPanDBGrid::CurrentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TPanDBGrid::CopySelection()
{
    FSelection->CopyToClipboard();
}

void TPanDBGrid::PostEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // The open editor is found by focus; one outside this grid is left alone.
    QWidget *editor = QApplication::focusWidget();
    if (!editor || !isAncestorOf(editor))
        return;
    // The value must be committed before closing, which would discard it. NoHint keeps the grid
    // from opening another editor.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QColor TPanDBGrid::ColumnColor(int column) const
{
    // A column's own valid colour wins over the colour for all.
    if (column >= 0 && column < FColumnColors.size() && FColumnColors[column].isValid())
        return FColumnColors[column];
    return FAllColor;
}

void TPanDBGrid::SetColumnColor(int column, const QColor &color)
{
    if (column < 0)
        return;
    // Columns added by growing the list hold invalid colours and so fall back to the common one:
    // colouring column 3 first leaves 0 to 2 unchanged.
    if (column >= FColumnColors.size())
        FColumnColors.resize(column + 1);
    FColumnColors[column] = color;
    viewport()->update();
}

void TPanDBGrid::SetAllColumnColors(const QColor &color)
{
    // Without this, colours set for single columns would still override the new common one.
    FColumnColors.clear();
    FAllColor = color;
    viewport()->update();
}
