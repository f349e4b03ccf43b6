// Scenes of the wizard frame: every page form on its own (named after the
// form), and the pages of the four copy wizards in their window, with the
// wizard's steps and some sample content.
#include "app/screenshots/Screenshots.h"

#include "wizards/forms/UConvertDlg.h"
#include "wizards/frame/UFindComponent.h"
#include "foundation/URttiUtil.h"
#include "wizards/forms/UWizardDlg.h"
#include "wizards/variants/UWizardHostDlg.h"
#include "wizards/variants/UWizardVariants.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>

#include <memory>

namespace {

// Builds the class name from the bare form name: "OpenTableDlg" becomes
// "UOpenTableDlg.TOpenTableDlg". The cast gives null when the created object is not a TWizardDlg,
// and both scenes use the result at once, so the form lists may hold only names that lead to a
// wizard page. The caller owns the page.
std::unique_ptr<TWizardDlg> MakePage(const QString &form)
{
    QObject *made = TRttiUtil::CreateComponent(QStringLiteral("U") + form + QStringLiteral(".T") + form, nullptr);
    return std::unique_ptr<TWizardDlg>(dynamic_cast<TWizardDlg *>(made));
}

template <class T>
T *Find(QWidget *page, const char *name)
{
    // The callers take null to mean that the page has no such control, which lets FillSamples run
    // unchanged on every form.
    return FindComponentByName<T>(page, QLatin1String(name));
}

void FillGrid(QTableWidget *grid, const QStringList &headers, const QList<QStringList> &rows)
{
    if (!grid)
        return;
    // A grid that already has columns keeps them and their titles; the headers passed in count
    // only for a grid without any. With an empty header list and no columns, the rows are made but
    // no cell is written.
    if (grid->columnCount() == 0) {
        grid->setColumnCount(static_cast<int>(headers.size()));
        grid->setHorizontalHeaderLabels(headers);
    }
    // The rows have to exist before the loop, because QTableWidget does not store an item set
    // outside its current size.
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < grid->columnCount(); ++c) {
            auto *item = new QTableWidgetItem(rows[r][c]);
            // An "Include" column holds check boxes, as the page parts fill it.
            const QTableWidgetItem *header = grid->horizontalHeaderItem(c);
            // A column may have no header item, so the pointer is tested before its text is read.
            if (header && header->text() == QLatin1String("Include")) {
                // These flags replace the defaults and leave out editing, so the cell can be
                // ticked but not typed in.
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Checked);
            }
            // The grid takes ownership of the item and deletes the one it replaces in that cell.
            grid->setItem(r, c, item);
        }
}

// Sample content in the shape the page parts will show.
void FillSamples(TWizardDlg *page)
{
    const QList<QStringList> orders = {{"1", "Ann", "12.50", "2024-01-05"},
                                       {"2", "Bob", "7.25", "2024-01-06"},
                                       {"3", "Cleo", "99.00", "2024-02-11"}};
    FillGrid(Find<QTableWidget>(page, "grdData"), {"id", "name", "Unit Price", "OrderDate"}, orders);
    FillGrid(Find<QTableWidget>(page, "grdPreview"), {"ID", "NAME", "UNITPRICE", "ORDERDATE"}, orders);
    // No headers are passed here or for the next two grids, so their cells appear only in columns
    // the form brings itself. The empty first text leaves room for a check box where that column
    // is titled "Include".
    FillGrid(Find<QTableWidget>(page, "grdTableList"), {}, {{"", "Orders"}, {"", "Order Details"}, {"", "Customers"}});
    FillGrid(Find<QTableWidget>(page, "grdFields"), {},
             {{"", "id", "ID", "", ""}, {"", "name", "NAME", "", ""}, {"", "OrderDate", "ORDERDATE", "yyyy-mm-dd", ""}});
    FillGrid(Find<QTableWidget>(page, "grdTables"), {}, {{"", "Orders", "ORDERS"}, {"", "Order Details", "To Be Created"}});
    for (const char *combo : {"cbbSourceTable", "cbbDestTable"})
        if (auto *c = Find<QComboBox>(page, combo)) {
            // The entries are added behind those the combo already has, so index 0 is "Orders"
            // only in a list that was empty.
            c->addItems({QStringLiteral("Orders"), QStringLiteral("Order Details")});
            c->setCurrentIndex(0);
        }
    if (auto *sql = Find<QPlainTextEdit>(page, "edtSql"))
        sql->setPlainText(QStringLiteral("select id, name, [Unit Price]\nfrom Orders\nwhere OrderDate >= #2024-01-01#"));
    if (auto *memo = Find<QPlainTextEdit>(page, "memSummary"))
        memo->setPlainText(QStringLiteral("From : source.mdb Orders\nTo : target.mdb ORDERS"));
    if (auto *memo = Find<QPlainTextEdit>(page, "memOutput"))
        memo->setPlainText(QStringLiteral("Start convert Orders\n3 rows converted\nConvert finished"));
    // Bar, percentage and row count are set separately and have to agree: 100, "100%" and "3 of 3
    // rows" show one finished copy.
    if (auto *bar = Find<QProgressBar>(page, "pbConvert"))
        bar->setValue(100);
    if (auto *label = Find<QLabel>(page, "lblPercent"))
        label->setText(QStringLiteral("100%"));
    if (auto *label = Find<QLabel>(page, "lblNotify"))
        label->setText(QStringLiteral("Converting Orders"));
    if (auto *label = Find<QLabel>(page, "lblMessage"))
        label->setText(QStringLiteral("3 of 3 rows"));
}

// Each name serves twice, as the class name given to MakePage and as the name of the saved
// picture.
const char *const Forms[] = {"OpenTableDlg", "OpenQueryDlg", "SelectSourceDBSchemaDlg", "SetTableDlg",
                             "SelectDestDBSchemaDlg", "ItemMapDlg", "PreviewSummaryDlg", "SimpleSummaryDlg",
                             "OutputDlg", "OutputAllDlg", "OpenUrlDlg"};

TScreenshotScene pageForms("WizardFrame.PageForms", [](TScreenshotContext &ctx) {
    for (const char *form : Forms) {
        auto page = MakePage(QLatin1String(form));
        // Every form gets the same four steps and index 0, whatever its place in a wizard;
        // wizardPages passes the real position instead.
        page->SetSteps({QStringLiteral("Source=Open Source"), QStringLiteral("Target=Set Target"),
                        QStringLiteral("Summary=Summary"), QStringLiteral("Convert=Convert Data")},
                       0);
        FillSamples(page.get());
        ctx.Save(page.get(), QLatin1String(form));
    }
});

// A wizard's pages as it shows them, from the factory when every page part
// is there, else the same forms and steps in the wizard's window.
struct TWizardShot
{
    // Passed to NewConvertWizard and also used in the picture names, so changing it renames the
    // pictures.
    const char *ConvertType;
    // Read only when the factory gives no wizard; otherwise the pages come from the wizard itself.
    QStringList Forms;
    // Runs parallel to Forms: the page at position i is shown with step i, so both lists need the
    // same length and order.
    QStringList Steps;
};

const TWizardShot Wizards[] = {
    {"TableToTable",
     {"OpenTableDlg", "SetTableDlg", "PreviewSummaryDlg", "OutputDlg"},
     {"Source=Open Source", "Target=Set Target", "Summary=Summary", "Convert=Convert Data"}},
    {"QueryToTable",
     {"OpenQueryDlg", "SetTableDlg", "PreviewSummaryDlg", "OutputDlg"},
     {"Source=Open Source", "Target=Set Target", "Summary=Summary", "Convert=Convert Data"}},
    {"TableSetToTable",
     {"SelectSourceDBSchemaDlg", "SetTableDlg", "PreviewSummaryDlg", "OutputAllDlg"},
     {"Open Source=Open Source Set", "Target=Set Target", "Summary=Summary", "Convert=Convert Data"}},
    {"TableSetToTableSet",
     {"SelectSourceDBSchemaDlg", "SelectDestDBSchemaDlg", "ItemMapDlg", "SimpleSummaryDlg", "OutputAllDlg"},
     {"Open Source=Open Source Set", "Target=Set Target Set", "Map=Map Items", "Summary=Summary",
      "Convert=Convert Data"}},
};

TScreenshotScene wizardPages("WizardFrame.WizardPages", [](TScreenshotContext &ctx) {
    for (const TWizardShot &shot : Wizards) {
        // "Frame_": the walks of the real wizards write their own pictures
        // under the wizard's name.
        const QString prefix = QStringLiteral("Frame_") + QLatin1String(shot.ConvertType) + QLatin1Char('_');
        std::unique_ptr<TConvertWizard> wizard;
        // Only exceptions derived from std::exception lead to the fallback; wizard then stays
        // null, and the test below picks the path.
        try {
            wizard = NewConvertWizard(QLatin1String(shot.ConvertType));
        } catch (const std::exception &) {
            // Page parts still missing: the forms in the wizard's window.
        }
        if (wizard) {
            for (size_t i = 0; i < wizard->Pages().size(); ++i) {
                TWizardDlg *page = wizard->Pages()[i];
                // The picture is taken of the host window, so the page has to be shown in it
                // before Save.
                wizard->Host()->ShowPage(page);
                ctx.Save(wizard->Host(), prefix + QString::number(i + 1) + QLatin1Char('_') + page->objectName());
            }
            continue;
        }
        // Declared before pages, so the pages are destroyed first and the host outlives them.
        TWizardHostDlg host;
        std::vector<std::unique_ptr<TWizardDlg>> pages;
        for (int i = 0; i < shot.Forms.size(); ++i) {
            pages.push_back(MakePage(shot.Forms[i]));
            TWizardDlg *page = pages.back().get();
            page->SetSteps(shot.Steps, i);
            // The first page has no earlier one to return to, so its Back button is hidden where
            // the form has one.
            if (i == 0)
                if (auto *back = FindComponentByName<QWidget>(page, QStringLiteral("btnBack")))
                    back->hide();
            FillSamples(page);
            host.AddPage(page);
            host.ShowPage(page);
            // Numbers start at 1: the third page of the last wizard is saved as
            // "Frame_TableSetToTableSet_3_ItemMapDlg".
            ctx.Save(&host, prefix + QString::number(i + 1) + QLatin1Char('_') + shot.Forms[i]);
        }
        // The pages belong to the vector, not the host, so they are taken out of the window while
        // both still exist.
        for (auto &page : pages)
            host.RemovePage(page.get());
    }
});

} // namespace
