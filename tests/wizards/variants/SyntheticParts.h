// Stand-ins for the page parts that later work fills with sources,
// destinations and maps: UI packages that look their controls up on the
// real page forms, and controllers of every role that write what they are
// asked into one trace. A test factory registers them under the names the
// session object factory asks for, on top of the real session models.
#pragma once

#include "tests/support/wizards/ModelsFixture.h"

#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/frame/UDataConvertController.h"
#include "wizards/frame/UDataConvertView.h"
#include "wizards/frame/UFindComponent.h"
#include "wizards/frame/USessionControllerIntf.h"
#include "wizards/frame/UUIPackage.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

namespace synthetic {

// What every stand-in did, in order.
QStringList &Trace();
// Roles whose Validate answers false.
QSet<QString> &Refusing();
// Roles whose LoadSessionOptions raises.
QSet<QString> &FailingLoads();
// What the execute controller's Execute does (nothing when empty).
std::function<void()> &OnExecute();

// A UI package of one part: finds its controls on the page it is bound to.
class TPackage : public TPartUIPackage
{
public:
    TPackage(QString Role, QStringList Controls) : FRole(std::move(Role)), FControls(std::move(Controls)) {}
    ~TPackage() override;
    void Bind(QObject *Owner) override;
    const QString &Role() const { return FRole; }
    QObject *Control() const { return FFound.value(0); }

private:
    QString FRole;
    QStringList FControls;
    QList<QObject *> FFound;
};

// The source area of many items: the choice part and the item part.
class TSourceSetPackage : public TPartUIPackage, public TNItemSourceSetUIPackageIntf
{
public:
    TSourceSetPackage();
    TUIPackage *ChoicePart() const override { return FChoice.get(); }
    TUIPackage *ItemSourcePart() const override { return FItem.get(); }

private:
    std::unique_ptr<TPackage> FChoice;
    std::unique_ptr<TPackage> FItem;
};

// The item map part of many-to-many wizards, with a column configuration.
class TItemMapPackage : public TPackage, public TItemMapColumnConfigHolderIntf
{
public:
    TItemMapPackage() : TPackage(QStringLiteral("ItemMap"), {QStringLiteral("grdTables")}) {}
    TItemMapColumnConfig *ColumnConfig() const override;
};

// A view over the first control of its package; a change of that control
// (its "OnChange" or "OnClick") reaches the controller.
class TView : public TDataConvertView
{
public:
    TView(QString Role, QObject *Control);
    ~TView() override;

private:
    QString FRole;
};

// A controller of every role at once; the trace names its role.
class TController : public TDataConvertController,
                    public TSourceSideControllerIntf,
                    public TNItemSourceSideControllerIntf,
                    public TDestSideControllerIntf,
                    public TItemMapControllerIntf,
                    public TFieldMapControllerIntf,
                    public TPreviewControllerIntf,
                    public TExecuteControllerIntf
{
public:
    explicit TController(QString Role, bool WithChoice = false);
    ~TController() override;

    void SaveSessionOptions() override;
    void LoadSessionOptions() override;
    void InitUI() override;
    void InitUIForSubControllers() override;
    bool Validate() override;
    void SetModel(TDataConvertModel *Model) override;

    void SelectSourceItem(const QString &FileName) override;
    TDataConvertController *ChoiceController() const override { return FChoice.get(); }
    void SetSourceSetOptions(TSourceSetOptions *) override;
    void SourceChanged() override;
    void ViewTarget() override;
    void SourceSetChanged() override;
    void DestSetChanged() override;
    void UpdateNewItemNames() override;
    void SetSourceOptions(TSourceOptions *) override;
    void SetDestOptions(TDestOptions *) override;
    void DestChanged() override;
    void FieldMapChanged() override;
    void SetSession(TConvertSession *) override;
    bool Execute() override;
    void Stop() override;

    const QString &Role() const { return FRole; }

private:
    void Say(const QString &What) const;
    QString FRole;
    std::unique_ptr<TController> FChoice;
};

// The model factory of the model tests, with the product's page forms and
// the stand-ins registered for every page part.
class TWizardTestFactory : public modelstest::ModelsFactory
{
public:
    std::unique_ptr<QObject> NewDialog(const QString &ItemType, const QString &PageName) override;
    std::unique_ptr<TObject> NewFieldMapController(const TConvertTypeOptions &Options) override;

protected:
    void RegisterPartClasses() override;
};

// Registers the stand-ins as part makers (replacing any real ones).
void RegisterSyntheticParts();

// Real database files, the test factory and a clean trace.
class WizardTest : public modelstest::ModelsTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<TWizardTestFactory> WizardFactory;
};

} // namespace synthetic
