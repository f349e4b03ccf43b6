// A UI package finds the controls of one page part on its page form by name
// and keeps typed references to them (never owning them); a view is then made
// from those references. TPartUIPackage is the base of every package of one
// page part; a plain one is the empty part where a convert type has no such
// part on its pages.
#pragma once

#include "platform/rtl/RtlObject.h"

class QObject;

class TUIPackage : public TObject
{
public:
    TUIPackage() = default;
    TUIPackage(const TUIPackage &) = delete;
    TUIPackage &operator=(const TUIPackage &) = delete;
    ~TUIPackage() override;

    // Looks the part's controls up on the form; nothing in the base.
    virtual void Bind(QObject *owner);
};

class TPartUIPackage : public TUIPackage
{
};
