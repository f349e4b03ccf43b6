#include "database/UAccessDBClassInit.h"

#include "platform/dac/AccessEngine.h"
#include "platform/dac/AccessUniProvider.h"
#include "database/access/UAccessConvertClassInit.h"
#include "database/access/UAccessDBLogonOption.h"
#include "database/access/UAccessStructureClassInit.h"
#include "convert/UDBKindRegistry.h"
#include "foundation/ULog.h"
#include "platform/dac/genuine/UGenuineAccessFile.h"
#include "foundation/URttiUtil.h"

namespace {

void RegisterAccessClasses()
{
    dac::RegisterDacProviders();
    // What the reader of genuine files has to say about a file it reads (a
    // definition MDB Tools complained about, properties that cannot be read)
    // goes to the run's log ("cmdline") and to the program's own.
    dac::SetGenuineWarningSink([](const QString &warning) {
        TLog::GetLogger(QStringLiteral("cmdline"))->Log(llWarn, warning);
        TLog::Global()->Log(llWarn, warning);
    });
    TRttiUtil::RegisterClass(TAccessUniProvider::QualifiedClassName(),
                             []() -> std::unique_ptr<TObject> { return std::make_unique<TAccessUniProvider>(); });
    TRttiUtil::RegisterType<TAccessDBLogonOption>();
    RegisterAccessStructureClasses();
    AccessConvertClassInit();
    try {
        dac::RegisterAccessOdbcDriver();
    } catch (const std::exception &) {
        // The machine store cannot be written: the seeded driver list stands.
    }
}

} // namespace

const TDBKindDescriptor &AccessDBKind()
{
    // Access reads with the generic reader: it has no "Reader" of its own.
    static const TDBKindDescriptor kind{
        QStringLiteral("Access"),
        TAccessUniProvider::QualifiedClassName(),
        {
            {QStringLiteral("DBDictionary"), QStringLiteral("UAccessDBDictionary.TAccessDBDictionary")},
            {QStringLiteral("DBHelper"), QStringLiteral("UAccessDBHelper.TAccessDBHelper")},
            {QStringLiteral("LogonForm"), QStringLiteral("UAccessLogonForm.TAccessLogonForm"), true},
            {QStringLiteral("DBLogonOption"), QStringLiteral("UAccessDBLogonOption.TAccessDBLogonOption")},
            {QStringLiteral("TableCreator"), QStringLiteral("UAccessTableCreator.TAccessTableCreator")},
            {QStringLiteral("Writer"), QStringLiteral("UAccessWriter.TAccessWriter")},
            {QStringLiteral("DateFormatParser"), QStringLiteral("UAccessDateFormatParser.TAccessDateFormatParser")},
        },
        &RegisterAccessClasses};
    return kind;
}

void AccessDBClassInit()
{
    RegisterDBKind(AccessDBKind());
}
