// A UI package finds the controls of one page part on its page form by name
// and keeps typed references to them (never owning them); a view is then made
// from those references. TPartUIPackage is the base of every package of one
// page part; a plain one is the empty part where a convert type has no such
// part on its pages.
#pragma once

#include "foundation/URttiUtil.h"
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

// The package a part's controller was bound to, as the class the part needs.
// Every part goes on to use its package, so a missing package fails here as a
// package of another class does, with the cast error naming the part base,
// the class wanted and the one found ("nil" for none), instead of a null
// dereference later.
template <class T>
T *CastPartUIPackage(TUIPackage *package)
{
    if (T *typed = dynamic_cast<T *>(package))
        return typed;
    TRttiUtil::RaiseCastError(QStringLiteral("TPartUIPackage"), TRttiUtil::TypeName<T>(),
                              package ? package->ClassName() : QStringLiteral("nil"));
}
