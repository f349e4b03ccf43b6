#include "convert/UConvertApp.h"

#include "platform/rtl/Exception.h"

#include <atomic>

namespace {

TObject *&publishedFactory()
{
    static TObject *factory = nullptr;
    return factory;
}

std::atomic<bool> &dateAsText()
{
    static std::atomic<bool> flag{false};
    return flag;
}

std::unique_ptr<TConvertApp> &ownedApp()
{
    static std::unique_ptr<TConvertApp> app;
    return app;
}

} // namespace

TConvertApp::~TConvertApp()
{
    // The levels below are gone by now, so Done cannot run here; they call
    // Shutdown from their own destructor when they must.
    if (!m_shutDown) {
        m_initRan = false;
        Shutdown();
    }
}

TConvertApp *TConvertApp::Instance()
{
    auto *app = dynamic_cast<TConvertApp *>(CurrentInstance());
    if (!app)
        throw Exception(QStringLiteral("TConvertApp not create."));
    return app;
}

TObject *TConvertApp::PublishedSessionObjectFactory()
{
    return publishedFactory();
}

bool TConvertApp::DateAsText()
{
    return dateAsText().load();
}

TConvertApp *TConvertApp::Create(std::unique_ptr<TConvertApp> app)
{
    if (CurrentInstance())
        throw EAbort();  // the new object goes; the first stays registered
    SetInstance(app.get());
    try {
        app->Setup();
    } catch (const std::exception &e) {
        ReportException(ExceptionMessage(e), !app->IsCommandLine());
        app->Shutdown();
        throw EAbort();
    }
    ownedApp() = std::move(app);
    return ownedApp().get();
}

void TConvertApp::FreeInstance()
{
    if (ownedApp())
        ownedApp()->Shutdown();
    ownedApp().reset();
}

void TConvertApp::Setup()
{
    FSessionObjectFactory = CreateSessionObjectFactory();
    m_initRan = true;
    Init();
    publishedFactory() = FSessionObjectFactory.get();
    dateAsText().store(UseStandardDateTimeText());
    FBatchFileCreator = CreateBatchFileCreator(GetSourceLogonOption(), GetTargetLogonOption());
    FSessionManager = CreateSessionManager(FBatchFileCreator.get());
}

std::unique_ptr<TObject> TConvertApp::CreateBatchFileCreator(TObject *, TObject *)
{
    return nullptr;
}

std::unique_ptr<TObject> TConvertApp::CreateSessionManager(TObject *)
{
    return nullptr;
}

int TConvertApp::Run()
{
    int code = 0;
    try {
        code = TApp::Run();
    } catch (...) {
        Shutdown();
        throw;
    }
    Shutdown();
    return code;
}

void TConvertApp::Shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    if (publishedFactory() == FSessionObjectFactory.get())
        publishedFactory() = nullptr;
    FSessionObjectFactory.reset();
    // Done runs only for a start that reached Init: the levels below never
    // made anything otherwise. A failing Done must not stop the shut-down.
    if (m_initRan) {
        try {
            Done();
        } catch (const std::exception &) {
        }
    }
    FSessionManager.reset();
    FBatchFileCreator.reset();
    StopLogs();
    ClearInstance();
}
