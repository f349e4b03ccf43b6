/*
 * Ties each controller class to a text key in the session object factory. The keys are the class
 * names without their leading T, but they are plain strings: renaming a class leaves its key as it
 * was, and the compiler notices no mismatch.
 */
#include "wizards/convertpage/UConvertPageClassInit.h"

#include "wizards/convertpage/UConvertMiscController.h"
#include "wizards/convertpage/UConvertRowsSelectController.h"
#include "wizards/convertpage/UConvertSessionExecuteController.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/convertpage/UNItemConvertSessionExecuteController.h"

void ConvertPageClassInit()
{
    using F = TConvertSessionObjectFactory;
    F::RegisterPlainPart<TConvertRowsSelectController>(QStringLiteral("ConvertRowsSelectController"));
    F::RegisterPlainPart<TConvertMiscController>(QStringLiteral("ConvertMiscController"));
    F::RegisterPlainPart<TConvertSessionExecuteController>(QStringLiteral("ConvertSessionExecuteController"));
    F::RegisterPlainPart<TNItemConvertSessionExecuteController>(QStringLiteral("NItemConvertSessionExecuteController"));
}
