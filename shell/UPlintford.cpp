#include "UPlintford.h"

#include "Exception.h"
#include "Forms.h"
#include "UPlintfordSessionObjectFactory.h"

#include <QApplication>
#include <QMainWindow>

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
    auto window = std::make_unique<QMainWindow>();
    window->setObjectName(QStringLiteral("MainForm"));
    window->setWindowTitle(QStringLiteral("Tarnwick"));
    window->resize(1000, 700);
    return window;
}

void TPlintford::RunGUI()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw Exception(QStringLiteral("The interactive run needs a display."));
    SetApplicationTitle(QStringLiteral("Tarnwick"));
    // The window goes when the loop ends, before the application object's
    // sides and factories, which the window's views use.
    std::unique_ptr<QWidget> mainForm = CreateMainForm();
    mainForm->show();
    QApplication::exec();
    mainForm.reset();
}
