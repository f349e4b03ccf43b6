#include "shell/UPlintford.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Forms.h"
#include "platform/gui/DialogServices.h"
#include "database/UDBLogon.h"
#include "shell/main/UMainForm.h"
#include "shell/main/UShellUtil.h"
#include "shell/UPlintfordSessionObjectFactory.h"
#include "database/USSHConnection.h"

#include <QApplication>
#include <QStyleFactory>

TPlintford::~TPlintford() = default;

void TPlintford::SetSourceKindName()
{
    SetSourceKindNameTo(KindName());
}

void TPlintford::SetTargetKindName()
{
    SetTargetKindNameTo(KindName());
}

std::unique_ptr<TObject> TPlintford::CreateSessionObjectFactory()
{
    return TPlintfordSessionObjectFactory::Create();
}

std::unique_ptr<QWidget> TPlintford::CreateMainForm()
{
    return std::make_unique<TMainForm>();
}

namespace {

// What the GUI road plugs into the layers below for its lifetime: the
// question for an unknown SSH host key and the box for a logon's connection
// error, both through the dialog services; and, until the exception report
// exists, an error box for what reaches the application-wide handler.
class TGuiHooks
{
public:
    TGuiHooks()
    {
        SetSSHHostKeyPrompt([](const QString &question) { return AskYesNo(question); });
        SetDBLogonMessageHandler([](const QString &message) { ShowError(message); });
        if (!TApp::Services().ShowExceptionReport) {
            TApp::Services().ShowExceptionReport = [](const QString &message) { ShowError(message); };
            FOwnReport = true;
        }
    }
    ~TGuiHooks()
    {
        if (FOwnReport)
            TApp::Services().ShowExceptionReport = nullptr;
        SetDBLogonMessageHandler(nullptr);
        SetSSHHostKeyPrompt(nullptr);
    }
    TGuiHooks(const TGuiHooks &) = delete;
    TGuiHooks &operator=(const TGuiHooks &) = delete;

private:
    bool FOwnReport = false;
};

} // namespace

void TPlintford::RunGUI()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw Exception(QStringLiteral("The interactive run needs a display."));
    SetApplicationTitle(QStringLiteral("Tarnwick"));
    // Every window without an icon of its own shows the program's.
    QApplication::setWindowIcon(ProgramIcon());
    // One look on every desktop, whatever the platform's default.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    TGuiHooks hooks;
    // The window goes when the loop ends, before the application object's
    // sides and factories, which the window, its child windows and its
    // views use: nothing touches a freed connection.
    std::unique_ptr<QWidget> mainForm = CreateMainForm();
    mainForm->show();
    QApplication::exec();
    mainForm.reset();
}
