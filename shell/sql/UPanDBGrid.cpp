#include "shell/sql/UPanDBGrid.h"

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

const QString CrLf = QStringLiteral("\r\n");
const QChar Tab = QLatin1Char('\t');

// Paints a selected column's cells in its colour.
class TColumnColorDelegate : public QStyledItemDelegate
{
public:
    explicit TColumnColorDelegate(TPanDBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor c = m_grid->ColumnColor(index.column());
        if (c.isValid()) {
            option->backgroundBrush = c;
            option->palette.setColor(QPalette::Text, Qt::white);
        }
    }

private:
    TPanDBGrid *m_grid;
};

} // namespace

TDBGridSelectOptions::TDBGridSelectOptions(TPanDBGrid *grid) : m_grid(grid)
{
}

void TDBGridSelectOptions::ResetColors()
{
    m_grid->SetAllColumnColors(QColor());
}

void TDBGridSelectOptions::SelectColumn(int index)
{
    ResetColors();
    m_mode = smColumn;
    m_column = index;
    m_row = -1;
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    if (QAbstractItemModel *model = m_grid->model())
        m_grid->setCurrentIndex(model->index(std::max(m_grid->CurrentRow(), 0), index));
    m_grid->SetColumnColor(index, TPanDBGrid::SelectedColor);
}

void TDBGridSelectOptions::SelectRow(int recordNumber)
{
    ResetColors();
    m_mode = smRow;
    m_column = -1;
    m_row = recordNumber;
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (QAbstractItemModel *model = m_grid->model())
        m_grid->setCurrentIndex(model->index(recordNumber - 1, std::max(m_grid->currentIndex().column(), 0)));
    m_grid->selectRow(recordNumber - 1);
}

void TDBGridSelectOptions::SelectCell(int column, int row)
{
    ResetColors();
    m_mode = smCell;
    m_column = column;
    m_row = row;
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
}

void TDBGridSelectOptions::SelectAll()
{
    if (m_mode == smAll)
        return;
    m_mode = smAll;
    m_column = -1;
    m_row = -1;
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->SetAllColumnColors(TPanDBGrid::SelectedColor);
}

QString TDBGridSelectOptions::SelectionText()
{
    TSqlQueryModel *model = m_grid->QueryModel();
    if (m_mode == smNone || !model || model->rowCount() == 0)
        return QString();
    auto value = [&](int row, int column) {
        return model->data(model->index(row, column), TSqlQueryModel::CopyRole).toString();
    };
    auto title = [&](int column) { return model->headerData(column, Qt::Horizontal).toString(); };
    const int current = std::max(m_grid->CurrentRow(), 0);
    const int columns = model->columnCount();
    QString text;
    switch (m_mode) {
    case smColumn:
        if (m_column < 0 || m_column >= columns)
            return QString();
        model->FetchAll();
        text = title(m_column) + CrLf;
        for (int r = 0; r < model->rowCount(); ++r)
            text += value(r, m_column) + CrLf;
        break;
    case smRow:
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                text += Tab;
            text += value(current, c);
        }
        break;
    case smCell:
        if (m_column < 0 || m_column >= columns)
            return QString();
        text = value(current, m_column);
        break;
    case smAll: {
        model->FetchAll();
        QStringList line;
        for (int c = 0; c < columns; ++c)
            line << title(c);
        text = line.join(Tab) + CrLf;
        for (int r = 0; r < model->rowCount(); ++r) {
            line.clear();
            for (int c = 0; c < columns; ++c)
                line << value(r, c);
            text += line.join(Tab) + CrLf;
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
    TSqlQueryModel *model = m_grid->QueryModel();
    if (m_mode == smNone || !model || model->rowCount() == 0)
        return;
    // Reading every row moves nothing the user sees: the current record stays.
    const QModelIndex current = m_grid->currentIndex();
    const QString text = SelectionText();
    if (current.isValid())
        m_grid->setCurrentIndex(current);
    QApplication::clipboard()->setText(text);
}

TPanDBGrid::TPanDBGrid(QWidget *parent) : QTableView(parent), m_selection(std::make_unique<TDBGridSelectOptions>(this))
{
    setSortingEnabled(false);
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
            m_selection->SelectColumn(column);
    });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
        if (hasRows())
            m_selection->SelectRow(row + 1);
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            m_selection->SelectCell(index.column(), index.row());
    });
    if (auto *corner = findChild<QAbstractButton *>())
        connect(corner, &QAbstractButton::clicked, this, [this]() {
            if (model())
                m_selection->SelectAll();
        });
}

TPanDBGrid::~TPanDBGrid() = default;

TSqlQueryModel *TPanDBGrid::QueryModel() const
{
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
    m_selection->CopyToClipboard();
}

void TPanDBGrid::PostEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = QApplication::focusWidget();
    if (!editor || !isAncestorOf(editor))
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QColor TPanDBGrid::ColumnColor(int column) const
{
    if (column >= 0 && column < m_columnColors.size() && m_columnColors[column].isValid())
        return m_columnColors[column];
    return m_allColor;
}

void TPanDBGrid::SetColumnColor(int column, const QColor &color)
{
    if (column < 0)
        return;
    if (column >= m_columnColors.size())
        m_columnColors.resize(column + 1);
    m_columnColors[column] = color;
    viewport()->update();
}

void TPanDBGrid::SetAllColumnColors(const QColor &color)
{
    m_columnColors.clear();
    m_allColor = color;
    viewport()->update();
}
