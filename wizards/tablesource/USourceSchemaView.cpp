/*
 * Lets the user pick a schema of the source database and say whether views are wanted. The
 * constructor takes the controls from an already bound package, hooks their events to DoChange and
 * fills the list from the source side's dictionary, so both must be ready before it runs. The
 * first fill and later calls from a controller both choose an entry through SelectSchema.
 */
#include "wizards/tablesource/USourceSchemaView.h"

#include "platform/rtl/Classes.h"
#include "platform/gui/DialogServices.h"
#include "database/UDBDictionary.h"
#include "wizards/models/UDBSide.h"
#include "wizards/tablesource/USourceSchemaUIPackage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

TSourceSchemaView::TSourceSchemaView(TSourceSchemaUIPackage *package)
    : FLabel(package->lblSourceSchema), FSchemaCombo(package->cbbSourceSchema),
      FShowViewsCheck(package->chkShowViews), FDictionary(&RequireSourceDBSide().RequireDictionary())
{
    // Filling the list must not pick a schema on its own.
    FSchemaCombo->setPlaceholderText(QStringLiteral(" "));
    // Both stay live while a controller fills the controls: they are not parked.
    HookEvent(FSchemaCombo, QStringLiteral("OnChange"), [this](QObject *sender) { DoChange(sender); });
    HookEvent(FShowViewsCheck, QStringLiteral("OnClick"), [this](QObject *sender) { DoChange(sender); });
    if (!FDictionary->SupportsSchema())
        PlaceShowViewsForKindWithoutSchemas();
    FillSchemas();
}

TSourceSchemaView::~TSourceSchemaView() = default;

void TSourceSchemaView::PlaceShowViewsForKindWithoutSchemas()
{
    FLabel->setVisible(false);
    FSchemaCombo->setVisible(false);
    auto *grid = qobject_cast<QGridLayout *>(FSchemaCombo->parentWidget() ? FSchemaCombo->parentWidget()->layout()
                                                                           : nullptr);
    const int comboIndex = grid ? grid->indexOf(FSchemaCombo) : -1;
    // Within a grid layout the box must take over the combo's cell, since the layout would undo a
    // plain move. Without a parent or a grid comboIndex is -1, and the box is moved to the combo's
    // x while keeping its own y.
    if (comboIndex < 0 || grid->indexOf(FShowViewsCheck) < 0) {
        FShowViewsCheck->move(FSchemaCombo->x(), FShowViewsCheck->y());
        return;
    }
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    grid->getItemPosition(comboIndex, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(FShowViewsCheck);
    // The hidden combo stays in the same cell; a hidden widget takes no room in a layout.
    grid->addWidget(FShowViewsCheck, row, column, rowSpan, columnSpan);
}

void TSourceSchemaView::FillSchemas()
{
    FSchemaCombo->clear();
    if (std::unique_ptr<TStringList> schemas = FDictionary->GetSchemaNames())
        FSchemaCombo->addItems(schemas->ToStringList());
    // Starts from no choice, so that an empty schema name, for which SelectSchema returns early,
    // leaves nothing selected.
    FSchemaCombo->setCurrentIndex(-1);
    QString schema = FDictionary->CurrentSchema;
    if (schema.isEmpty())
        schema = FDictionary->GetDefaultSchemaName();
    SelectSchema(schema);
}

void TSourceSchemaView::SelectSchema(const QString &name)
{
    if (name.isEmpty())
        return;
    // MatchFixedString compares the whole text without regard to case, so "DBO" finds "dbo". A
    // name that is not found gives -1, which clears the selection before the message appears.
    const int index = FSchemaCombo->findText(name, Qt::MatchFixedString);
    FSchemaCombo->setCurrentIndex(index);
    if (index < 0)
        ShowMessage(QStringLiteral("Source DB Schema: \"") + name + QStringLiteral("\" not exists."));
}

QString TSourceSchemaView::GetSchemaName() const
{
    return FSchemaCombo->currentText();
}

bool TSourceSchemaView::GetShowViews() const
{
    return FShowViewsCheck->isChecked();
}

void TSourceSchemaView::SetShowViews(bool value)
{
    FShowViewsCheck->setChecked(value);
}

bool TSourceSchemaView::Validate()
{
    // An empty list passes, as there is nothing to choose from. With three schemas listed and none
    // chosen, the message appears and the focus goes to the combo.
    if (FSchemaCombo->count() > 0 && FSchemaCombo->currentText().isEmpty()) {
        ShowMessage(QStringLiteral("choice or input schema name"));
        FSchemaCombo->setFocus();
        return false;
    }
    return true;
}
