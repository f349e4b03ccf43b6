// The import type as the text of the chosen radio item. Choosing another
// item tells nobody: the type is read when the page is saved.
#pragma once

#include "wizards/frame/UDataConvertView.h"

#include <QString>

class TDestBatchDBUIPackage;
class TRadioGroup;

class TDestBatchDBView : public TDataConvertView
{
public:
    explicit TDestBatchDBView(TDestBatchDBUIPackage *uiPackage);

    // A session may hold a type none of the items names; the page then asks
    // for one before it can be left.
    bool Validate() override;

    // The chosen item's text; empty when none is chosen.
    QString GetLoadType() const;
    // Chooses the item of that text (ignoring case); none when no item has it.
    void SelectLoadType(const QString &loadType);

    TRadioGroup *RadioGroup() const { return FRadioGroup; }

private:
    TRadioGroup *FRadioGroup;
};
