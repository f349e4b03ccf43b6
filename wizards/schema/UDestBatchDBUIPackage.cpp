#include "wizards/schema/UDestBatchDBUIPackage.h"

#include "wizards/frame/UFindComponent.h"
#include "wizards/forms/URadioGroup.h"

void TDestBatchDBUIPackage::Bind(QObject *Owner)
{
    rgConvertType = FindComponentOrRaise<TRadioGroup>(Owner, QStringLiteral("rgConvertType"));
}
