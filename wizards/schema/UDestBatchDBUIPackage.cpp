#include "UDestBatchDBUIPackage.h"

#include "UFindComponent.h"
#include "URadioGroup.h"

void TDestBatchDBUIPackage::Bind(QObject *Owner)
{
    rgConvertType = FindComponentOrRaise<TRadioGroup>(Owner, QStringLiteral("rgConvertType"));
}
