// What the item map hands the destination set for one item of a many-item
// copy: the destination item's name and the name of the current source item.
#pragma once

#include <QString>

struct TReferableItems
{
    QString DestItemName;
    QString SourceItemName;
};
