#include "wizards/forms/URadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget *Parent)
    : QGroupBox(Parent), FGroup(new QButtonGroup(this)), FLayout(new QGridLayout(this))
{
    connect(FGroup, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
}

void TRadioGroup::SetItems(const QStringList &Items)
{
    FItems = Items;
    Rebuild();
}

void TRadioGroup::SetColumns(int Columns)
{
    FColumns = qMax(1, Columns);
    Rebuild();
}

void TRadioGroup::Rebuild()
{
    for (QAbstractButton *button : FGroup->buttons()) {
        FGroup->removeButton(button);
        delete button;
    }
    for (int i = 0; i < FItems.size(); ++i) {
        auto *button = new QRadioButton(FItems[i], this);
        button->setObjectName(objectName() + QStringLiteral("_") + QString::number(i));
        FGroup->addButton(button, i);
        FLayout->addWidget(button, i / FColumns, i % FColumns);
    }
}

int TRadioGroup::ItemIndex() const
{
    return FGroup->checkedId();
}

void TRadioGroup::SetItemIndex(int Index)
{
    if (QAbstractButton *button = FGroup->button(Index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    FGroup->setExclusive(false);
    for (QAbstractButton *button : FGroup->buttons())
        button->setChecked(false);
    FGroup->setExclusive(true);
}
