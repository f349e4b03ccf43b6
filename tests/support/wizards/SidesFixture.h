// Real source and target Access files, the product's registrations of the
// side parts and the table source page, and stand-ins that record what they
// are asked for the roles other work fills (destination items, field map,
// preview, run parts, set choices and containers).
#pragma once

#include "tests/support/wizards/ModelsFixture.h"

#include "tests/support/RecordingDialogs.h"
#include "wizards/frame/UDataConvertController.h"
#include "wizards/frame/UDataConvertView.h"
#include "wizards/sides/UDestController.h"
#include "convert/UDestOptions.h"
#include "wizards/sides/UDestSetContainController.h"
#include "wizards/models/UDestSetContainOptions.h"
#include "wizards/frame/UFindComponent.h"
#include "wizards/frame/USessionControllerIntf.h"
#include "wizards/sides/USourceController.h"
#include "convert/USourceOptions.h"
#include "wizards/sides/USourceUIPackage.h"
#include "wizards/frame/UUIPackage.h"

#include <QCoreApplication>
#include <QStringList>

namespace sidestest {

// What every stand-in did, in order: "<role>.<operation>".
QStringList &Trace();

inline QString ClassOf(const TObject *Object)
{
    return Object ? Object->ClassName() : QStringLiteral("nil");
}

// A UI package that remembers the form it was bound to.
class TStandInPackage : public TSourceUIPackage
{
public:
    explicit TStandInPackage(QString Role) : FRole(std::move(Role)) {}
    void Bind(QObject *Owner) override
    {
        BoundTo = Owner;
        Trace() << FRole + QStringLiteral(".Bind ") + (Owner ? Owner->objectName() : QStringLiteral("nil"));
    }
    QObject *BoundTo = nullptr;

private:
    QString FRole;
};

// The recording part of a stand-in controller.
#define SIDESTEST_RECORDING                                                                                       \
public:                                                                                                           \
    void SaveSessionOptions() override { Say(QStringLiteral("Save")); }                                          \
    void LoadSessionOptions() override { Say(QStringLiteral("Load")); }                                          \
    void InitUI() override { Say(QStringLiteral("Bind ") + ClassOf(GetUIPackage())); }                           \
    void SetModel(TDataConvertModel *Model) override                                                              \
    {                                                                                                             \
        Base::SetModel(Model);                                                                                    \
        Say(QStringLiteral("SetModel ") + ClassOf(Model));                                                       \
    }                                                                                                             \
    void Say(const QString &What) const { Trace() << FRole + QLatin1Char('.') + What; }                          \
                                                                                                                  \
private:                                                                                                          \
    QString FRole;

// A source item controller (file types in the set tests).
class TStandInSourceController : public TSourceController
{
    using Base = TSourceController;
    SIDESTEST_RECORDING
public:
    explicit TStandInSourceController(QString Role) : FRole(std::move(Role)) {}
    void SetSetType(const QString &SetType) override
    {
        TSourceController::SetSetType(SetType);
        Say(QStringLiteral("SetSetType ") + SetType);
    }
    void SelectItem(const QString &Name) override { Say(QStringLiteral("SelectItem ") + Name); }
};

class TStandInDestController : public TDestController
{
    using Base = TDestController;
    SIDESTEST_RECORDING
public:
    explicit TStandInDestController(QString Role) : FRole(std::move(Role)) {}
    void SourceChanged() override { Say(QStringLiteral("SourceChanged ") + ClassOf(SourceOptions())); }
    void ViewTarget() override { Say(QStringLiteral("ViewTarget")); }
};

class TStandInContainController : public TDestSetContainController
{
    using Base = TDestSetContainController;
    SIDESTEST_RECORDING
public:
    explicit TStandInContainController(QString Role) : FRole(std::move(Role)) {}
    void SourceChanged(TSourceOptions *SourceOptions) override
    {
        LastSourceOptions = SourceOptions;
        Say(QStringLiteral("SourceChanged"));
    }
    TSourceOptions *LastSourceOptions = nullptr;
};

// Every other role a session needs: plain controllers of the frame with the
// role interfaces the view configuration asks for.
class TStandInController : public TDataConvertController,
                           public TItemMapControllerIntf,
                           public TFieldMapControllerIntf,
                           public TPreviewControllerIntf,
                           public TExecuteControllerIntf
{
    using Base = TDataConvertController;
    SIDESTEST_RECORDING
public:
    explicit TStandInController(QString Role) : FRole(std::move(Role)) {}
    void SourceSetChanged() override { Say(QStringLiteral("SourceSetChanged")); }
    void DestSetChanged() override { Say(QStringLiteral("DestSetChanged")); }
    void UpdateNewItemNames() override {}
    void SetSourceOptions(TSourceOptions *) override {}
    void SetDestOptions(TDestOptions *) override {}
    void SourceChanged() override { Say(QStringLiteral("SourceChanged")); }
    void DestChanged() override { Say(QStringLiteral("DestChanged")); }
    void FieldMapChanged() override { Say(QStringLiteral("FieldMapChanged")); }
    void SetSession(TConvertSession *) override {}
    bool Execute() override { return false; }
    void Stop() override {}
};

#undef SIDESTEST_RECORDING

// The models factory with the product's source registrations and the
// stand-ins for what the sides and the table source page do not provide.
class TSidesFactory : public modelstest::ModelsFactory
{
public:
    std::unique_ptr<QObject> NewDialog(const QString &ItemType, const QString &PageName) override;
    std::unique_ptr<TObject> NewFieldMapController(const TConvertTypeOptions &) override;

protected:
    void RegisterPartClasses() override;
};

// The stand-ins' part makers, by the names the factory registers.
void RegisterStandIns();

// The two Access files as the sides, the factory, the stand-ins and a
// recording dialog service.
class SidesTest : public modelstest::ModelsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TSidesFactory> SidesFactory;
    TRecordingDialogServices Dialogs;
};

} // namespace sidestest
