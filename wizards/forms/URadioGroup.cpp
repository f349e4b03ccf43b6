#include "wizards/forms/URadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget *parent)
    : QGroupBox(parent), FGroup(new QButtonGroup(this)), FLayout(new QGridLayout(this))
{
    connect(FGroup, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
}

void TRadioGroup::SetItems(const QStringList &items)
{
    FItems = items;
    Rebuild();
}

void TRadioGroup::SetColumns(int columns)
{
    FColumns = qMax(1, columns);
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

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton *button = FGroup->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    FGroup->setExclusive(false);
    for (QAbstractButton *button : FGroup->buttons())
        button->setChecked(false);
    FGroup->setExclusive(true);
}
