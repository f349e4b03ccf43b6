/*
 * Builds a grid of radio buttons from captions, with each item's position as its button id, so
 * that one number is the index read, set and signalled. New items or a new column count recreate
 * the buttons, which drops the current choice.
 */
#include "wizards/forms/URadioGroup.h"

#include "platform/gui/UCaptions.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget *parent)
    : QGroupBox(parent), FGroup(new QButtonGroup(this)), FLayout(new QGridLayout(this))
{
    connect(FGroup, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
    // Reached by a caption's key (which passes a group without focus by),
    // never by Tab: Tab stops at the buttons.
    setFocusPolicy(Qt::ClickFocus);
}

void TRadioGroup::SetItems(const QStringList &captions)
{
    FCaptions = captions;
    FItems.clear();
    for (const QString &caption : captions)
        FItems << PlainCaption(caption);
    Rebuild();
}

void TRadioGroup::SetColumns(int columns)
{
    // Kept at one or more, since Rebuild divides by it.
    FColumns = qMax(1, columns);
    Rebuild();
}

void TRadioGroup::Rebuild()
{
    for (QAbstractButton *button : FGroup->buttons()) {
        FGroup->removeButton(button);
        delete button;
    }
    for (int i = 0; i < FCaptions.size(); ++i) {
        auto *button = new QRadioButton(FCaptions[i], this);
        button->setObjectName(objectName() + QStringLiteral("_") + QString::number(i));
        FGroup->addButton(button, i);
        // Fills row by row: with 3 columns, item 4 lands in row 1, column 1.
        FLayout->addWidget(button, i / FColumns, i % FColumns);
    }
}

void TRadioGroup::focusInEvent(QFocusEvent *event)
{
    QAbstractButton *button = FGroup->checkedButton();
    if (!button && !FGroup->buttons().isEmpty())
        button = FGroup->buttons().constFirst();
    // With no button, or a disabled one, the group keeps the focus itself.
    if (button && button->isEnabled()) {
        button->setFocus(event->reason());
        return;
    }
    QGroupBox::focusInEvent(event);
}

int TRadioGroup::ItemIndex() const
{
    return FGroup->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    // An index without a button, such as -1, goes on to clear the choice. Setting it from code
    // does not send Clicked, as idClicked reports clicks only.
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
