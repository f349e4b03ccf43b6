#include "wizards/itemmap/UItemMapSourceColumnView.h"

#include "platform/gui/DialogServices.h"
#include "wizards/itemmap/UGridCells.h"
#include "wizards/itemmap/UItemMapUIPackage.h"

#include <QPushButton>
#include <QTableWidget>

namespace {
constexpr int IncludeColumn = 0;
constexpr int SourceColumn = 1;
} // namespace

TItemMapSourceColumnView::TItemMapSourceColumnView(TItemMapUIPackage *Package)
    : FGrid(Package->grdTables), FSelectAll(Package->btnSelectAll), FSelectNone(Package->btnSelectNone)
{
    HookEvent(FSelectAll, QStringLiteral("OnClick"), [this](QObject *) { SelectAll(); });
    HookEvent(FSelectNone, QStringLiteral("OnClick"), [this](QObject *) { SelectNone(); });
}

TItemMapSourceColumnView::~TItemMapSourceColumnView() = default;

QString TItemMapSourceColumnView::GetSourceName(int Row) const
{
    return gridcells::Text(FGrid, Row, SourceColumn);
}

void TItemMapSourceColumnView::FillRows(const QStringList &Names)
{
    FGrid->setRowCount(0);
    FGrid->setRowCount(int(Names.size()));
    for (int row = 0; row < Names.size(); ++row) {
        gridcells::SetReadOnlyText(FGrid, row, SourceColumn, Names.at(row));
        gridcells::SetChecked(FGrid, row, IncludeColumn, true);
    }
}

void TItemMapSourceColumnView::SetSelected(const QStringList &Names)
{
    if (FGrid->rowCount() == 0) {
        FillRows(Names);
        return;
    }
    for (int row = 0; row < FGrid->rowCount(); ++row)
        gridcells::SetChecked(FGrid, row, IncludeColumn, Names.contains(GetSourceName(row)));
}

QStringList TItemMapSourceColumnView::GetSelected() const
{
    QStringList names;
    for (int row = 0; row < FGrid->rowCount(); ++row)
        if (gridcells::IsChecked(FGrid, row, IncludeColumn))
            names << GetSourceName(row);
    return names;
}

void TItemMapSourceColumnView::HideIncludeColumn()
{
    FGrid->setColumnHidden(IncludeColumn, true);
    FSelectAll->hide();
    FSelectNone->hide();
}

void TItemMapSourceColumnView::SetAllChecked(bool Checked)
{
    for (int row = 0; row < FGrid->rowCount(); ++row)
        gridcells::SetChecked(FGrid, row, IncludeColumn, Checked);
}

void TItemMapSourceColumnView::SelectAll()
{
    SetAllChecked(true);
}

void TItemMapSourceColumnView::SelectNone()
{
    SetAllChecked(false);
}

bool TItemMapSourceColumnView::Validate()
{
    for (int row = 0; row < FGrid->rowCount(); ++row)
        if (gridcells::IsChecked(FGrid, row, IncludeColumn))
            return true;
    ShowMessage(QStringLiteral("please select items"), FGrid->window());
    FGrid->setFocus();
    return false;
}
