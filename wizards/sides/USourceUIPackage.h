// Base of the UI packages of one source item (a table, a query, a file). The
// set type tells a package whether the item is one of many, in which case the
// item map rather than the user picks the item and the package locks its
// choice controls.
#pragma once

#include "wizards/frame/UUIPackage.h"

#include <QString>

class TSourceUIPackage : public TPartUIPackage
{
public:
    TSourceUIPackage();
    ~TSourceUIPackage() override;

    QString SetType;
};
