// The controller base: binding, change notification and the three tree walks
// with their order, short cuts and error wrapping.
#include "FrameTestSupport.h"
#include "wizards/frame/UDataConvertController.h"
#include "convert/UDataConvertModel.h"
#include "wizards/frame/UDataConvertView.h"
#include "wizards/frame/UUIPackage.h"

#include <gtest/gtest.h>

namespace {

// Records, in one shared list of strings, the order in which a tree of controllers is loaded,
// saved and validated. The trace classes write a line such as "root.load" for each call and can be
// told to fail, while the model counts its AfterLoad calls. TTree links five controllers into a
// fixed shape, and the tests compare the list with the expected walk. Failure tests also check the
// wrapped message and the log. Views appear only once a package has been bound, so the validation
// tests bind before they walk.
class TTraceModel : public TDataConvertModel
{
public:
    void SaveToFile(const QString &, const QString &) const override {}
    void LoadFromFile(const QString &, const QString &) override {}
    bool IsEqual(const TDataConvertModel *) const override { return true; }
    void AfterLoad() override { ++AfterLoads; }
    int AfterLoads = 0;
};

class TTraceView : public TDataConvertView
{
public:
    bool Result = true;
    // Must be set before Validate runs, since the pointer is used there without a check. InitUI of
    // the controller below sets it.
    QStringList *Trace = nullptr;
    QString Name;
    bool Validate() override
    {
        *Trace << Name + QStringLiteral(".view");
        return Result;
    }
};

// A controller that writes what it is asked into a shared trace.
class TTraceController : public TDataConvertController
{
public:
    TTraceController(QString Name, QStringList *Trace, bool WithView = false)
        : FName(std::move(Name)), FTrace(Trace), FWithView(WithView) {}

    void SaveSessionOptions() override { Step(QStringLiteral("save"), FailSave); }
    void LoadSessionOptions() override { Step(QStringLiteral("load"), FailLoad); }
    // Makes a view only for controllers built with WithView. ViewValid is copied into the view
    // here, so a test has to set it before it binds the package; a later change would not reach
    // the view.
    void InitUI() override
    {
        if (!FWithView)
            return;
        auto view = std::make_unique<TTraceView>();
        view->Trace = FTrace;
        view->Name = FName;
        view->Result = ViewValid;
        // Ownership of the view passes to the controller, so the members are filled in first,
        // while the local pointer still holds it.
        SetView(std::move(view));
    }
    // Hands the controller's own package on to each child, which carries the binding down the
    // whole tree.
    void InitUIForSubControllers() override
    {
        for (TDataConvertController *child : SubControllers())
            child->BindUIPackage(GetUIPackage());
    }
    // Reads Valid at the time of the call, so unlike ViewValid it can still be changed after
    // binding.
    bool Validate() override
    {
        *FTrace << FName + QStringLiteral(".validate");
        return Valid;
    }
    void Add(TDataConvertController *Child) { AddSubController(Child); }

    bool FailSave = false, FailLoad = false, Valid = true, ViewValid = true;

private:
    // Writes the trace entry before throwing, so a step that fails still shows up in the trace.
    void Step(const QString &What, bool Fail)
    {
        *FTrace << FName + QLatin1Char('.') + What;
        if (Fail)
            throw Exception(FName + QStringLiteral(" broke"));
    }
    QString FName;
    QStringList *FTrace;
    bool FWithView;
};

// Adds nothing but a type of its own. The log names the class, so the grandchild's entry can be
// told from those of its parents.
class TGrandchildController : public TTraceController
{
public:
    using TTraceController::TTraceController;
};

// A controller with a child that forgets to bind it.
class TForgetfulController : public TDataConvertController
{
public:
    // The child is added but InitUIForSubControllers is not overridden, so binding this controller
    // leaves FChild without a package.
    TForgetfulController() { AddSubController(&FChild); }

private:
    TDataConvertController FChild;
};

// Root has child1, child2 and child3, and child1 has the grandchild. Only root and child1 have
// views.
struct TTree
{
    // Declared before the controllers because they keep its address: it is built first and
    // destroyed last.
    QStringList Trace;
    TTraceController Root{QStringLiteral("root"), &Trace, true};
    TTraceController Child1{QStringLiteral("child1"), &Trace, true};
    TTraceController Child2{QStringLiteral("child2"), &Trace};
    TTraceController Child3{QStringLiteral("child3"), &Trace};
    TGrandchildController Grandchild{QStringLiteral("grandchild"), &Trace};
    TTree()
    {
        Root.Add(&Child1);
        Root.Add(&Child2);
        Root.Add(&Child3);
        Child1.Add(&Grandchild);
    }
};

// Loading visits a parent before its children, saving visits the children first. In both, child1's
// whole subtree is done before child2.
TEST(ControllerTree, LoadIsParentFirstAndSaveIsChildrenFirst)
{
    TTree tree;
    LoadControllerTree(&tree.Root);
    EXPECT_EQ(tree.Trace, (QStringList{"root.load", "child1.load", "grandchild.load", "child2.load", "child3.load"}));
    tree.Trace.clear();
    SaveControllerTree(&tree.Root);
    EXPECT_EQ(tree.Trace, (QStringList{"grandchild.save", "child1.save", "child2.save", "child3.save", "root.save"}));
}

TEST(ControllerTree, LoadFailureIsLoggedPerLevelAndStopsTheWalk)
{
    TAppExceptionRecorder log;
    TTree tree;
    tree.Grandchild.FailLoad = true;
    try {
        LoadControllerTree(&tree.Root);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Can not load session"));
    }
    // The failure passes three levels and each one logs it. The grandchild's entry has the real
    // cause, while child1 and root log the general message that the level below raised in its
    // place.
    EXPECT_EQ(log.Messages(), (QStringList{"Class: TGrandchildController.LoadSessionOptions, grandchild broke",
                                           "Class: TTraceController.LoadSessionOptions, Can not load session",
                                           "Class: TTraceController.LoadSessionOptions, Can not load session"}));
    // child1's failure ends the loop in root, so its later siblings are not loaded.
    EXPECT_FALSE(tree.Trace.contains(QStringLiteral("child2.load")));
}

TEST(ControllerTree, SaveFailureRaisesCanNotSaveSession)
{
    TAppExceptionRecorder log;
    TTree tree;
    tree.Child2.FailSave = true;
    try {
        SaveControllerTree(&tree.Root);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Can not save session"));
    }
    // child2 sits one level below root, so there are two entries here: its own cause, then the
    // wrapped message at root.
    EXPECT_EQ(log.Messages(), (QStringList{"Class: TTraceController.SaveSessionOptions, child2 broke",
                                           "Class: TTraceController.SaveSessionOptions, Can not save session"}));
    EXPECT_FALSE(tree.Trace.contains(QStringLiteral("child3.save")));
    // Root saves after its children, so a failing child keeps root from being saved at all.
    EXPECT_FALSE(tree.Trace.contains(QStringLiteral("root.save")));
}

TEST(ControllerTree, FailingViewSkipsTheControllerAndItsChildren)
{
    TTree tree;
    TUIPackage package;
    // Has to come before the binding, which creates the view and copies the flag.
    tree.Root.ViewValid = false;
    tree.Root.BindUIPackage(&package);
    EXPECT_FALSE(ValidateControllerTree(&tree.Root));
    EXPECT_EQ(tree.Trace, QStringList{"root.view"});
}

TEST(ControllerTree, ValidationStopsAtTheFirstFailingChild)
{
    TTree tree;
    TUIPackage package;
    tree.Root.BindUIPackage(&package);
    tree.Child2.Valid = false;
    EXPECT_FALSE(ValidateControllerTree(&tree.Root));
    // child2 has no view, so its own Validate is asked directly. Its refusal ends the walk and
    // child3 is never asked.
    EXPECT_EQ(tree.Trace, (QStringList{"root.view", "root.validate", "child1.view", "child1.validate",
                                       "grandchild.validate", "child2.validate"}));
}

TEST(ControllerTree, ChildWithoutBindingFailsAtBindTime)
{
    TForgetfulController controller;
    TUIPackage package;
    try {
        // The missing binding is reported here, with the name of the parent class, and not later
        // when the child is used.
        controller.BindUIPackage(&package);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Should inherited InitUIForSubControllers for TForgetfulController"));
    }
}

// A change in the view saves the controller's options either way, but the model's AfterLoad runs
// only when the controller has a listener.
TEST(ControllerChange, WithoutListenerTheViewIsSavedButTheModelHookNotRun)
{
    QStringList trace;
    TTraceController controller(QStringLiteral("c"), &trace, true);
    TTraceModel model;
    TUIPackage package;
    controller.SetModel(&model);
    controller.BindUIPackage(&package);
    controller.GetView()->DoChange(nullptr);
    EXPECT_EQ(trace, QStringList{"c.save"});
    EXPECT_EQ(model.AfterLoads, 0);

    int heard = 0;
    controller.OnChange = [&](QObject *) { ++heard; };
    controller.GetView()->DoChange(nullptr);
    EXPECT_EQ(model.AfterLoads, 1);
    EXPECT_EQ(heard, 1);
}

TEST(ControllerChange, SaveAndNotifyRunsTheTreeThenTheListener)
{
    TTree tree;
    TTraceModel model;
    tree.Root.SetModel(&model);
    tree.Root.OnChange = [&](QObject *sender) {
        EXPECT_EQ(sender, nullptr);
        tree.Trace << QStringLiteral("heard");
    };
    SaveControllerTreeAndNotify(&tree.Root);
    EXPECT_EQ(tree.Trace.last(), QStringLiteral("heard"));
    // The trace has six entries: five saves, then "heard". root.save is therefore expected at
    // index 4, which is the size minus 2.
    EXPECT_EQ(tree.Trace.indexOf(QStringLiteral("root.save")), tree.Trace.size() - 2);
    EXPECT_EQ(model.AfterLoads, 1);
}

} // namespace
