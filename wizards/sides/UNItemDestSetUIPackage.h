// The destination area of a many-to-many wizard: the part of the container
// that receives the items (a target schema, a folder).
#pragma once

#include "wizards/frame/UUIPackage.h"

#include <QString>

#include <memory>

class TNItemDestSetUIPackage : public TPartUIPackage
{
public:
    explicit TNItemDestSetUIPackage(const QString &itemDestType);
    ~TNItemDestSetUIPackage() override;

    void Bind(QObject *owner) override;

    TUIPackage *ContainPart() const { return FContainPackage.get(); }
    const QString &ItemDestType() const { return FItemDestType; }

private:
    std::unique_ptr<TUIPackage> FContainPackage;
    QString FItemDestType;
};
