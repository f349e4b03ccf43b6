// The source area of a many-item wizard: the choice of items (a schema and
// its tables, a folder of files) and, for file types, the part of the one
// file whose columns the next page shows. Both parts are bound to the same
// form; the wizards bind each to its own page through the interface.
#pragma once

#include "wizards/frame/USessionControllerIntf.h"
#include "wizards/frame/UUIPackage.h"

#include <QString>

#include <memory>

class TSourceUIPackage;

class TNItemSourceSetUIPackage : public TPartUIPackage, public TNItemSourceSetUIPackageIntf
{
public:
    TNItemSourceSetUIPackage(const QString &itemSourceType, const QString &setType);
    ~TNItemSourceSetUIPackage() override;

    void Bind(QObject *owner) override;

    TUIPackage *ChoicePart() const override { return FChoicePackage.get(); }
    // Null for database types.
    TUIPackage *ItemSourcePart() const override;
    const QString &ItemSourceType() const { return FItemSourceType; }
    const QString &SetType() const { return FSetType; }

private:
    std::unique_ptr<TUIPackage> FChoicePackage;
    std::unique_ptr<TSourceUIPackage> FItemSourcePackage;
    QString FItemSourceType;
    QString FSetType;
};
