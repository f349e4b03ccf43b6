#include "shell/objects/UDBObjectView.h"

#include "platform/rtl/Classes.h"
#include "platform/gui/UAppWaitCursor.h"
#include "platform/gui/DialogServices.h"
#include "platform/rtl/Exception.h"
#include "shell/tables/UCreateTableDlg.h"
#include "database/UDBDictionary.h"
#include "database/UDBObjectFactory.h"
#include "shell/tables/UNewTableCreator.h"
#include "shell/tables/UShellGuard.h"
#include "database/UTableCreator.h"
#include "database/UTableInfo.h"
#include "platform/dac/Uni.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

namespace {

const QString TablesText = QStringLiteral("Tables");
const QString ViewsText = QStringLiteral("Views");
const QString SelectTableText = QStringLiteral("Please select a table.");


} // namespace

bool CanQuoteTableName(const QString &name)
{
    for (const QChar c : name)
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return !name.isEmpty();
}

TDBObjectView::TDBObjectView(QTreeWidget *tree, QLabel *schemaLabel, QComboBox *schemaCombo, QMenu *popup)
    : m_tree(tree)
    , m_schemaLabel(schemaLabel)
    , m_schemaCombo(schemaCombo)
    , m_popup(popup)
{
    if (!m_popup) {
        m_ownPopup = std::make_unique<QMenu>();
        m_popup = m_ownPopup.get();
    }
    QStyle *style = QApplication::style();
    m_images = {style->standardIcon(QStyle::SP_DriveHDIcon), style->standardIcon(QStyle::SP_DirIcon),
                style->standardIcon(QStyle::SP_DirLinkIcon), style->standardIcon(QStyle::SP_FileIcon),
                style->standardIcon(QStyle::SP_FileLinkIcon)};
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_tree, &QTreeWidget::currentItemChanged, m_tree,
                     [this] { RunGuarded([this] { SelectionChanged(); }); });
    QObject::connect(m_tree, &QTreeWidget::itemDoubleClicked, m_tree,
                     [this] { RunGuarded([this] { ViewTableDataClick(); }); });
    QObject::connect(m_tree, &QTreeWidget::customContextMenuRequested, m_tree,
                     [this](const QPoint &pos) { ShowPopup(pos); });
    if (m_schemaCombo)
        QObject::connect(m_schemaCombo, &QComboBox::currentIndexChanged, m_tree, [this] {
            if (!m_binding)
                RunGuarded([this] { SchemaChanged(); });
        });
}

TDBObjectView::~TDBObjectView()
{
    // The tree outlives the view in the main window: its handlers must not
    // reach a freed view.
    if (m_tree)
        QObject::disconnect(m_tree, nullptr, m_tree, nullptr);
    if (m_schemaCombo)
        QObject::disconnect(m_schemaCombo, nullptr, m_tree, nullptr);
}

void TDBObjectView::MakePopupItems()
{
    if (m_items[0])
        return;
    const struct
    {
        const char *Caption;
        const char *Hint;
        const char *Name;
        void (TDBObjectView::*Click)();
    } items[] = {
        {"&Refresh", "Refresh Object Tree", "pmiRefresh", &TDBObjectView::RefreshClick},
        {"&Create Table", "Create New Table", "pmiCreateTable", &TDBObjectView::CreateTableClick},
        {"&Drop Table", "Drop Table", "pmiDropTable", &TDBObjectView::DropTableClick},
        {"View Table Str&uct", "View Table Struct", "pmiViewTableStruct", &TDBObjectView::ViewTableStructClick},
        {"&View Table Data", "View Table Data", "pmiViewTableData", &TDBObjectView::ViewTableDataClick},
    };
    const QList<QAction *> existing = m_popup->actions();
    QAction *before = existing.isEmpty() ? nullptr : existing.first();
    for (int i = 0; i < 5; ++i) {
        auto *action = new QAction(QString::fromLatin1(items[i].Caption), m_popup);  // owned by the menu
        action->setObjectName(QString::fromLatin1(items[i].Name));
        action->setToolTip(QString::fromLatin1(items[i].Hint));
        action->setStatusTip(QString::fromLatin1(items[i].Hint));
        const auto click = items[i].Click;
        QObject::connect(action, &QAction::triggered, m_popup, [this, click] { RunGuarded([this, click] { (this->*click)(); }); });
        m_popup->insertAction(before, action);
        m_items[i] = action;
    }
}

void TDBObjectView::SetItemsEnabled(bool enabled)
{
    for (QAction *item : m_items)
        if (item)
            item->setEnabled(enabled);
}

void TDBObjectView::SetDBObject(TDBObjectFactory *side)
{
    m_side = side;
    m_dictionary = side ? side->GetDictionary() : nullptr;
    if (!m_dictionary)
        throw Exception(QStringLiteral("TDBObjectView.SetDBObject: the side has no dictionary."));
    m_binding = true;
    try {
        if (m_schemaCombo) {
            m_schemaCombo->clear();
            const bool schemas = m_dictionary->SupportsSchema();
            m_hasSchemas = schemas;
            m_schemaCombo->setVisible(schemas);
            if (m_schemaLabel)
                m_schemaLabel->setVisible(schemas);
            if (schemas) {
                m_schemaCombo->addItems(m_dictionary->GetSchemaNames()->ToStringList());
                m_schemaCombo->setCurrentIndex(m_schemaCombo->findText(m_dictionary->GetDefaultSchemaName()));
                m_schemaCombo->setEnabled(true);
                m_dictionary->CurrentSchema = m_schemaCombo->currentText();
            }
        }
        MakePopupItems();
        m_tree->clear();
        QTreeWidgetItem *root = NewNode(nullptr, m_dictionary->GetDatabase(), imgDatabase);
        NewNode(root, TablesText, imgTables)->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        NewNode(root, ViewsText, imgViews)->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    } catch (...) {
        m_binding = false;
        throw;
    }
    m_binding = false;
    Refresh();
    SetItemsEnabled(true);
    SelectionChanged();
}

void TDBObjectView::Clear()
{
    m_binding = true;
    if (m_schemaCombo)
        m_schemaCombo->clear();
    m_binding = false;
    m_tree->clear();
    SetItemsEnabled(false);
}

QTreeWidgetItem *TDBObjectView::NewNode(QTreeWidgetItem *parent, const QString &text, TImage image)
{
    // Owned by the tree (through its parent node, or as a top-level node).
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    node->setText(0, text);
    node->setIcon(0, m_images.value(image));
    node->setData(0, Qt::UserRole, int(image));
    return node;
}

QTreeWidgetItem *TDBObjectView::TablesNode() const
{
    QTreeWidgetItem *root = m_tree->topLevelItem(0);
    return root && root->childCount() > 0 ? root->child(0) : nullptr;
}

QTreeWidgetItem *TDBObjectView::ViewsNode() const
{
    QTreeWidgetItem *root = m_tree->topLevelItem(0);
    return root && root->childCount() > 1 ? root->child(1) : nullptr;
}

void TDBObjectView::FillNode(QTreeWidgetItem *node, const QStringList &names, TImage image)
{
    qDeleteAll(node->takeChildren());
    for (const QString &name : names)
        NewNode(node, name, image);
}

void TDBObjectView::Refresh()
{
    if (!m_dictionary)
        return;
    TAppWaitCursor wait;
    const QString schema = GetSchema();
    if (QTreeWidgetItem *tables = TablesNode()) {
        FillNode(tables, m_dictionary->GetTableNames(schema)->ToStringList(), imgTable);
        m_tree->expandAll();
    }
    if (QTreeWidgetItem *views = ViewsNode()) {
        FillNode(views, m_dictionary->GetViewNames(schema)->ToStringList(), imgView);
        m_tree->expandAll();
    }
    m_tree->scrollToTop();
}

QString TDBObjectView::GetSchema() const
{
    return m_schemaCombo && m_hasSchemas ? m_schemaCombo->currentText() : QString();
}

QString TDBObjectView::GetSelectedTable() const
{
    const QTreeWidgetItem *node = m_tree->currentItem();
    if (!node || !node->parent() || !node->parent()->parent())
        return QString();
    return node->text(0);
}

QString TDBObjectView::GetSelectedBaseTable() const
{
    const QTreeWidgetItem *node = m_tree->currentItem();
    if (!node || !node->parent() || node->parent() != TablesNode())
        return QString();
    return node->text(0);
}

void TDBObjectView::SchemaChanged()
{
    if (QTreeWidgetItem *root = m_tree->topLevelItem(0))
        root->setText(0, m_schemaCombo->currentText());
    Refresh();
    if (m_dictionary)
        m_dictionary->CurrentSchema = m_schemaCombo->currentText();
}

void TDBObjectView::SelectionChanged()
{
    const bool table = !GetSelectedBaseTable().isEmpty();
    if (DropTableItem())
        DropTableItem()->setEnabled(table && m_dictionary);
    if (ViewTableStructItem())
        ViewTableStructItem()->setEnabled(table && m_dictionary);
}

void TDBObjectView::ShowPopup(const QPoint &pos)
{
    if (m_popup)
        m_popup->popup(m_tree->viewport()->mapToGlobal(pos));
}

void TDBObjectView::RefreshClick()
{
    Refresh();
}

void TDBObjectView::CreateTableClick()
{
    TNewTableCreator creator(m_side);
    try {
        creator.Execute();
    } catch (...) {
        Refresh();
        throw;
    }
    Refresh();
}

TCreateTableDlg &TDBObjectView::StructDialog()
{
    // Made on first use: a window that never shows a structure holds no
    // hidden top-level dialog. Owned here, so no Qt parent.
    if (!m_dialog) {
        m_dialog = std::make_unique<TCreateTableDlg>();
        m_dialog->SetViewOnly();
    }
    return *m_dialog;
}

void TDBObjectView::DropTableClick()
{
    const QString table = GetSelectedBaseTable();
    if (table.isEmpty()) {
        ShowMessage(SelectTableText, m_tree->window());
        return;
    }
    // One statement with the name quoted as one name: a name the quotes
    // cannot hold could otherwise end the statement and start another.
    if (!CanQuoteTableName(table)) {
        ShowError(QStringLiteral("Can not drop table ") + table +
                      QStringLiteral(": its name holds \"[\", \"]\" or a control character, which a quoted "
                                     "name cannot hold."),
                  m_tree->window());
        return;
    }
    if (MessageDlg(QStringLiteral("Drop table ") + table + QStringLiteral("?"), TMsgDlgType::mtConfirmation,
                   mbOK | mbCancel, m_tree->window()) != mrOk)
        return;
    QString failure;
    try {
        m_side->GetConnection()->ExecSQL(m_dictionary->GetDropTableSql(GetSchema(), table));
    } catch (const std::exception &e) {
        failure = ExceptionMessage(e);
    }
    // The tree shows what the database holds now, whether the drop ran or not.
    Refresh();
    if (!failure.isEmpty())
        ShowError(failure, m_tree->window());
}

void TDBObjectView::ViewTableStructClick()
{
    const QString table = GetSelectedBaseTable();
    if (table.isEmpty()) {
        ShowMessage(SelectTableText, m_tree->window());
        return;
    }
    std::unique_ptr<TTableInfo> info = m_dictionary->GetTableInfo(GetSchema(), table);
    std::unique_ptr<TTableCreator> creator = TDBObjectFactory::CreateTableCreator(m_side->GetDBType());
    TCreateTableDlg &dialog = StructDialog();
    dialog.SetTableCreator(creator.get());
    try {
        dialog.SetDictionary(m_dictionary);
        dialog.FillFromTableInfo(*info);
        dialog.exec();
    } catch (...) {
        dialog.SetTableCreator(nullptr);
        throw;
    }
    // The creator is freed here: the dialog must not keep it.
    dialog.SetTableCreator(nullptr);
}

void TDBObjectView::ViewTableDataClick()
{
    if (m_viewTableData)
        m_viewTableData();
}
