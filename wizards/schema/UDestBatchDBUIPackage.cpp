/*
 * Binds the import-type radio group by its object name; a page must have one, as the lookup raises
 * otherwise.
 */
#include "wizards/schema/UDestBatchDBUIPackage.h"

#include "wizards/frame/UFindComponent.h"
#include "wizards/forms/URadioGroup.h"

void TDestBatchDBUIPackage::Bind(QObject *owner)
{
    rgConvertType = FindComponentOrRaise<TRadioGroup>(owner, QStringLiteral("rgConvertType"));
}
