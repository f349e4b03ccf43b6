// Parking and restoring control events while a controller fills a view, the
// event map's rules, handlers that throw, and handlers of a freed view.
#include "FrameTestSupport.h"
#include "wizards/frame/UControlEvents.h"
#include "wizards/frame/UDataConvertView.h"
#include "wizards/frame/UNotifyEventMap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A view over three controls: the check box and the spin edit are silenced
// during loads, the edit stays live.
class TSampleView : public TDataConvertView
{
public:
    // HookEvent gives all three controls a handler, but AddEvent registers only the check box and
    // the spin edit for parking. Only those two pass their change on through DoChange.
    TSampleView(QCheckBox *Check, QSpinBox *Spin, QLineEdit *Edit)
    {
        HookEvent(Check, QStringLiteral("OnClick"), [this](QObject *s) { Calls << QStringLiteral("check"); DoChange(s); });
        HookEvent(Spin, QStringLiteral("OnChange"), [this](QObject *s) { Calls << QStringLiteral("spin"); DoChange(s); });
        HookEvent(Edit, QStringLiteral("OnChange"), [this](QObject *) { Calls << QStringLiteral("edit"); });
        AddEvent(Check, QStringLiteral("OnClick"));
        AddEvent(Spin, QStringLiteral("OnChange"));
    }
    QStringList Calls;
};

// Form owns the three controls as their parent. Tests declare the page before the view, so the
// view goes first and can still reach its controls.
struct TSamplePage
{
    QWidget Form;
    QCheckBox *Check = new QCheckBox(&Form);
    QSpinBox *Spin = new QSpinBox(&Form);
    QLineEdit *Edit = new QLineEdit(&Form);
    TSamplePage()
    {
        // The object names become the first half of the event names, as in "chkShowViews.OnClick".
        Check->setObjectName(QStringLiteral("chkShowViews"));
        Spin->setObjectName(QStringLiteral("edtSkipRows"));
        Spin->setRange(0, 1000000);
        Edit->setObjectName(QStringLiteral("edtLogFile"));
    }
    // Changes each control once, in the order check, spin, edit. Qt reports a value only when it
    // differs from the old one, so n must not be 0 and the sum has to stay within the range.
    void Touch(int n)
    {
        Check->setChecked(!Check->isChecked());
        Spin->setValue(Spin->value() + n);
        Edit->setText(Edit->text() + QStringLiteral("x"));
    }
};

// Adding a name again keeps both entries, so the count is 2, but Get still answers the first. An
// unknown name raises.
TEST(NotifyEventMap, GetAnswersTheEarliestEntryIgnoringCase)
{
    TNotifyEventMap map;
    QStringList calls;
    map.Add(QStringLiteral("chk.OnClick"), [&](QObject *) { calls << QStringLiteral("first"); });
    map.Add(QStringLiteral("CHK.ONCLICK"), [&](QObject *) { calls << QStringLiteral("second"); });
    map.Get(QStringLiteral("Chk.OnClick"))(nullptr);
    EXPECT_EQ(calls, QStringList{QStringLiteral("first")});
    EXPECT_EQ(map.Count(), 2);
    EXPECT_THROW(map.Get(QStringLiteral("other")), Exception);
}

TEST(EventParking, RegisteredEventsAreSilentWhileParked)
{
    TSamplePage page;
    TSampleView view(page.Check, page.Spin, page.Edit);
    // The edit is hooked but not registered, so it is missing from this list.
    EXPECT_EQ(view.HookedEventNames(),
              (QStringList{QStringLiteral("chkShowViews.OnClick"), QStringLiteral("edtSkipRows.OnChange")}));
    page.Touch(1);
    EXPECT_EQ(view.Calls, (QStringList{QStringLiteral("check"), QStringLiteral("spin"), QStringLiteral("edit")}));

    view.Calls.clear();
    view.DisableEvents();
    page.Touch(2);
    // The edit was never registered, so it stays live during a load.
    EXPECT_EQ(view.Calls, QStringList{QStringLiteral("edit")});

    view.Calls.clear();
    view.EnableEvents();
    // The spin edit stood at 3 after the first two touches and goes to 6 now, so its handler has a
    // real change to report.
    page.Touch(3);
    EXPECT_EQ(view.Calls, (QStringList{QStringLiteral("check"), QStringLiteral("spin"), QStringLiteral("edit")}));
}

TEST(EventParking, SecondParkingDoesNotReplaceTheRealHandler)
{
    TSamplePage page;
    TSampleView view(page.Check, page.Spin, page.Edit);
    view.DisableEvents();
    // If the second call stored the silent state as the handler to restore, EnableEvents would
    // bring back silence and the touch below would report only the edit.
    view.DisableEvents();
    view.EnableEvents();
    page.Touch(1);
    EXPECT_EQ(view.Calls, (QStringList{QStringLiteral("check"), QStringLiteral("spin"), QStringLiteral("edit")}));
    // A further cycle still works, and an extra restore changes nothing.
    view.Calls.clear();
    view.DisableEvents();
    view.EnableEvents();
    view.EnableEvents();
    page.Touch(1);
    EXPECT_EQ(view.Calls.size(), 3);
}

TEST(EventParking, GuardRestoresAlsoWhenTheLoadThrows)
{
    TSamplePage page;
    TSampleView view(page.Check, page.Spin, page.Edit);
    try {
        // The guard's destructor runs while the exception leaves the block, so the handlers are
        // back before the catch is entered.
        TViewEventsParked parked(&view);
        page.Touch(1);
        throw Exception(QStringLiteral("load failed"));
    } catch (const Exception &) {
    }
    // The edit stayed live while the others were parked and left an entry, which would spoil the
    // count of 3.
    view.Calls.clear();
    page.Touch(1);
    EXPECT_EQ(view.Calls.size(), 3);
}

// Only the spin edit moves, from 0 to 7, so the listener hears one change with that control as the
// sender.
TEST(EventParking, ChangeReachesTheViewListener)
{
    TSamplePage page;
    TSampleView view(page.Check, page.Spin, page.Edit);
    QList<QObject *> senders;
    view.OnChange = [&](QObject *s) { senders << s; };
    page.Spin->setValue(7);
    ASSERT_EQ(senders.size(), 1);
    EXPECT_EQ(senders[0], page.Spin);
}

TEST(EventParking, FreedViewLeavesNoHandlerBehind)
{
    TSamplePage page;
    auto view = std::make_unique<TSampleView>(page.Check, page.Spin, page.Edit);
    view.reset();
    // Would call into the freed view if a handler were left on the controls.
    page.Touch(1);
    // Reading the event back gives an empty handler, which shows that the view removed it and did
    // not merely go quiet.
    EXPECT_FALSE(GetControlEvent(page.Check, QStringLiteral("OnClick")));
    EXPECT_FALSE(GetControlEvent(page.Spin, QStringLiteral("OnChange")));
}

// The exception must not escape from click(). The second click shows that the handler is still
// attached after it has thrown.
TEST(ControlEvents, ThrowingHandlerGoesToTheApplicationHandler)
{
    TAppExceptionRecorder recorder;
    QPushButton button;
    button.setObjectName(QStringLiteral("btnNext"));
    int calls = 0;
    SetControlEvent(&button, QStringLiteral("OnClick"), [&](QObject *) {
        ++calls;
        throw Exception(QStringLiteral("page refused"));
    });
    button.click();
    button.click();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(recorder.Messages(), (QStringList{QStringLiteral("page refused"), QStringLiteral("page refused")}));
}

TEST(ControlEvents, ComboChangeIsUserOnlyAndUnknownEventsRaise)
{
    QComboBox combo;
    combo.setObjectName(QStringLiteral("cbbLoadType"));
    combo.addItems({QStringLiteral("Append"), QStringLiteral("Replace")});
    int calls = 0;
    SetControlEvent(&combo, QStringLiteral("OnChange"), [&](QObject *) { ++calls; });
    // A change made by code is not reported, so filling the combo during a load raises no event.
    combo.setCurrentIndex(1);
    EXPECT_EQ(calls, 0);
    // Qt emits activated when the user picks an item. Emitting it by hand stands for that choice.
    emit combo.activated(0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(HasControlEvent(&combo, QStringLiteral("onchange")));
    EXPECT_FALSE(HasControlEvent(&combo, QStringLiteral("OnClick")));
    try {
        // Even an empty handler is refused, because the event name is checked against what the
        // control offers.
        SetControlEvent(&combo, QStringLiteral("OnClick"), {});
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Control 'cbbLoadType' has no event OnClick"));
    }
}

} // namespace
