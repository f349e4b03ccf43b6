#include "shell/product/UTarnwick.h"

#include "platform/rtl/Exception.h"
#include "platform/system/SystemServices.h"
#include "database/access/UAccessConvertClassInit.h"
#include "database/UAccessDBClassInit.h"
#include "database/UDBImportSettings.h"
#include "database/UDBReadSettings.h"
#include "foundation/UCryptUtil.h"
#include "foundation/ULog.h"
#include "wizards/models/UWizardModelClassInit.h"

#include <QStringList>

#include <cstdio>

TTarnwick *TTarnwick::Instance()
{
    if (!CurrentInstance())
        TConvertApp::Create(std::make_unique<TTarnwick>());
    auto *app = dynamic_cast<TTarnwick *>(CurrentInstance());
    if (!app)
        throw Exception(QStringLiteral("TApp not create."));
    return app;
}

bool DeliverCatching(const std::function<bool()> &call)
{
    try {
        return call();
    } catch (const std::exception &e) {
        TApp::AppException(e);
    } catch (...) {
        TApp::AppException(Exception(QStringLiteral("Unknown exception")));
    }
    return false;
}

bool TTarnwickCoreApplication::notify(QObject *receiver, QEvent *event)
{
    return DeliverCatching([&] { return QCoreApplication::notify(receiver, event); });
}

void InitializeProductUnits()
{
    // "config.ini": the readers' fetch size and the default field type.
    TDBReadSettings::Load();
    TDBImportSettings::Load();
    // The key the stored passwords are scrambled with ([Security]
    // PasswordKeyText), so a site can set its own instead of the default.
    LoadPasswordKeyText();
    // The Access classes, found by name when the database sides are made.
    AccessDBClassInit();
    AccessConvertClassInit();
    // The session models of the copy kinds, made by name for every session.
    WizardModelClassInit();
}

void FinalizeProductUnits()
{
    TDBImportSettings::Clear();
}

void InitializeUnattendedUnits()
{
    TLog::Init();
    InitializeProductUnits();
}

void FinalizeUnattendedUnits()
{
    FinalizeProductUnits();
    TLog::Done();
}

int RunProgramRoad(int &argc, char **argv, const TProgramRoad &road)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    SetProgramArguments(arguments);
    const bool gui = argc <= 1;

    std::unique_ptr<QCoreApplication> qtApp = road.MakeQtApplication(argc, argv);
    int exitCode = 0;
    try {
        // Inside the handler: the units' start-up reads and makes the data
        // folder, which a locked-down home may refuse.
        road.Initialize();
        exitCode = TTarnwick::Instance()->Run();
    } catch (const EAbort &) {
        exitCode = 1;  // a refused or failed start, already reported
    } catch (const std::exception &e) {
        TApp::ReportException(ExceptionMessage(e), gui);
        exitCode = 1;
    }
    TConvertApp::FreeInstance();
    road.Finalize();
    return exitCode;
}

int RunUnattendedProgram(int argc, char **argv)
{
    if (argc <= 1) {
        // Nothing to run: the windows are the other program's.
        std::fprintf(stderr, "%s\n", "This program runs the command line only; start Tarnwick without arguments "
                                     "for the windows.");
        return 1;
    }
    return RunProgramRoad(argc, argv,
                          TProgramRoad::Of<TTarnwickCoreApplication>(InitializeUnattendedUnits, FinalizeUnattendedUnits));
}
