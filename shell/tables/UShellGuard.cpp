/*
 * Runs the given work and reports what it throws: a std::exception as it is, anything else as
 * "Unknown exception".
 */
#include "shell/tables/UShellGuard.h"

#include "platform/rtl/Exception.h"
#include "convert/UApp.h"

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
