// The lookup of a page's controls by name: letter case, nesting, embedded
// forms, actions, grid columns and the class check.
#include "wizards/frame/UFindComponent.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A form with nested panels, an action, a named grid column and an embedded
// form holding a button of its own.
struct TSampleForm
{
    // Form is held by value and is the root of the QObject tree, so it deletes the controls below
    // it. The pointers only refer to them and must not be deleted or used after the sample is
    // gone.
    QWidget Form;
    QPushButton *Next = nullptr;
    QCheckBox *Views = nullptr;
    QAction *Copy = nullptr;
    QTableWidget *Grid = nullptr;
    QPushButton *Inner = nullptr;
    QWidget *Embedded = nullptr;

    TSampleForm()
    {
        // The lookup compares object names, and this one also supplies the owner in the expected
        // message "Can not find 'grdTables' in 'OutputDlg'".
        Form.setObjectName(QStringLiteral("OutputDlg"));
        auto *panel = new QFrame(&Form);
        panel->setObjectName(QStringLiteral("pnlRight"));
        auto *bottom = new QFrame(panel);
        bottom->setObjectName(QStringLiteral("pnlBottom"));
        Next = new QPushButton(QStringLiteral("Next"), bottom);
        Next->setObjectName(QStringLiteral("btnNext"));
        Views = new QCheckBox(QStringLiteral("Show Views"), panel);
        Views->setObjectName(QStringLiteral("chkShowViews"));
        Copy = new QAction(QStringLiteral("&Copy"), &Form);
        Copy->setObjectName(QStringLiteral("EditCopy1"));
        Grid = new QTableWidget(0, 2, panel);
        Grid->setObjectName(QStringLiteral("grdTableList"));
        // The names go to the columns by position: clmSourceInclude is column 0 and clmSourceTable
        // column 1, the index the typed lookup expects later.
        RegisterGridColumns(Grid, {QStringLiteral("clmSourceInclude"), QStringLiteral("clmSourceTable")});
        Embedded = new QWidget(panel);
        Embedded->setObjectName(QStringLiteral("LogonFrame"));
        // The mark makes the frame a boundary. A search from Form still finds LogonFrame itself
        // but does not go down to btnConnect.
        MarkAsForm(Embedded);
        Inner = new QPushButton(QStringLiteral("Connect"), Embedded);
        Inner->setObjectName(QStringLiteral("btnConnect"));
    }
};

// One searched name with its expected result. Found keeps the spelling given to the control, so
// "BTNNEXT" has to lead to "btnNext".
struct TLookupCase
{
    const char *Label;
    const char *Name;
    const char *Found; // objectName of the hit, or null for none
};

class LookupTest : public ::testing::TestWithParam<TLookupCase>
{
};

TEST_P(LookupTest, FindsByNameIgnoringCase)
{
    TSampleForm sample;
    const TLookupCase &c = GetParam();
    QObject *found = FindComponentByName(&sample.Form, QString::fromLatin1(c.Name));
    if (!c.Found) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->objectName(), QString::fromLatin1(c.Found));
}

INSTANTIATE_TEST_SUITE_P(
    Frame, LookupTest,
    ::testing::Values(TLookupCase{"exact", "btnNext", "btnNext"},
                      TLookupCase{"upper", "BTNNEXT", "btnNext"},
                      TLookupCase{"nested", "chkshowviews", "chkShowViews"},
                      TLookupCase{"panel", "pnlBottom", "pnlBottom"},
                      TLookupCase{"action", "editcopy1", "EditCopy1"},
                      TLookupCase{"column", "CLMSOURCETABLE", "clmSourceTable"},
                      TLookupCase{"embedded form itself", "logonframe", "LogonFrame"},
                      TLookupCase{"inside embedded form", "btnConnect", nullptr},
                      TLookupCase{"absent", "grdTables", nullptr},
                      TLookupCase{"empty", "", nullptr}),
    [](const auto &info) {
        // Test names may hold only letters, digits and underscores and must stay unique, so
        // "embedded form itself" becomes "embedded_form_itself".
        std::string s = info.param.Label;
        // The cast keeps a negative char out of isalnum, whose behaviour is undefined for it.
        for (char &ch : s)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    });

TEST(FindComponent, MissingControlNamesItAndTheOwner)
{
    TSampleForm sample;
    try {
        FindComponentOrRaise(&sample.Form, QStringLiteral("grdTables"));
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Can not find 'grdTables' in 'OutputDlg'"));
    }
    // For the same absent name the optional lookup returns null instead of raising.
    EXPECT_EQ(FindComponentByName<QTableWidget>(&sample.Form, QStringLiteral("grdTables")), nullptr);
}

TEST(FindComponent, TypedLookupGivesTheControl)
{
    TSampleForm sample;
    // Pointer equality shows that the control itself is returned, here for a name whose case
    // differs from btnNext.
    EXPECT_EQ(FindComponentOrRaise<QPushButton>(&sample.Form, QStringLiteral("BtnNext")), sample.Next);
    EXPECT_EQ(FindComponentOrRaise<QAction>(&sample.Form, QStringLiteral("EditCopy1")), sample.Copy);
    // A grid column is found from the form like a control, and the result knows both its position
    // and the grid it belongs to.
    auto *column = FindComponentOrRaise<TGridColumn>(&sample.Form, QStringLiteral("clmSourceTable"));
    EXPECT_EQ(column->Index(), 1);
    EXPECT_EQ(column->Grid(), sample.Grid);
}

// A name that exists under another class raises EInvalidCast from the raising and the optional
// lookup alike, so null from the optional one means only that the name was not found.
TEST(FindComponent, WrongClassIsAnInvalidCastInBothForms)
{
    TSampleForm sample;
    EXPECT_THROW(FindComponentOrRaise<QLabel>(&sample.Form, QStringLiteral("btnNext")), EInvalidCast);
    // The optional lookup does not mistake a control of another class for
    // an absent one.
    EXPECT_THROW(FindComponentByName<QTableWidget>(&sample.Form, QStringLiteral("chkShowViews")), EInvalidCast);
    try {
        FindComponentByName<QLabel>(&sample.Form, QStringLiteral("btnNext"));
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Invalid class typecast"));
    }
}

// The form mark stops only searches that come from outside. With the embedded form as the starting
// point its own button is found, again regardless of case.
TEST(FindComponent, EmbeddedFormIsSearchedFromItself)
{
    TSampleForm sample;
    EXPECT_EQ(FindComponentOrRaise<QPushButton>(sample.Embedded, QStringLiteral("btnconnect")), sample.Inner);
}

} // namespace
