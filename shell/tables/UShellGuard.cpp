#include "UShellGuard.h"

#include "Exception.h"
#include "UApp.h"

void RunGuarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &e) {
        TApp::AppException(e);
    } catch (...) {
        TApp::AppException(Exception(QStringLiteral("Unknown exception")));
    }
}
