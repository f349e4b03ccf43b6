/*
 * Translates between the index a radio group holds and the text of its items, which is the form
 * the load type is kept in.
 */
#include "wizards/schema/UDestBatchDBView.h"

#include "platform/gui/DialogServices.h"
#include "wizards/schema/UDestBatchDBUIPackage.h"
#include "wizards/forms/URadioGroup.h"

TDestBatchDBView::TDestBatchDBView(TDestBatchDBUIPackage *uiPackage) : FRadioGroup(uiPackage->rgConvertType) {}

bool TDestBatchDBView::Validate()
{
    if (FRadioGroup->ItemIndex() >= 0)
        return true;
    ShowMessage(QStringLiteral("Please select an import type."), FRadioGroup->window());
    FRadioGroup->setFocus();
    return false;
}

QString TDestBatchDBView::GetLoadType() const
{
    const int index = FRadioGroup->ItemIndex();
    const QStringList items = FRadioGroup->Items();
    // Both ends are checked before the list is indexed: with three items only 0 to 2 pass, and -1
    // means that none is chosen.
    if (index < 0 || index >= items.size())
        return QString();
    return items[index];
}

void TDestBatchDBView::SelectLoadType(const QString &loadType)
{
    const QStringList items = FRadioGroup->Items();
    // The loop stops at the first match. With the items "One" and "Two", "two" gives 1, while
    // "Three" leaves -1, which clears the choice and makes Validate refuse the page.
    int found = -1;
    for (int i = 0; i < items.size() && found < 0; ++i)
        if (items[i].compare(loadType, Qt::CaseInsensitive) == 0)
            found = i;
    FRadioGroup->SetItemIndex(found);
}
