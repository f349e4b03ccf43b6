/*
 * Fills the registries from which wizards later create pages and UI parts by name. Forms go to the
 * class registry; parts go to the session object factory as makers, which run when a part is asked
 * for and not during this call. The makers depend on the arguments they then receive: the
 * composites need the convert type options, the view configuration needs a session and a UI
 * package.
 */
#include "wizards/variants/UWizardFrameClassInit.h"

#include "wizards/convertpage/UConvertPageClassInit.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/frame/UConvertSessionViewConfiguration.h"
#include "wizards/frame/UConvertUIPackage.h"
#include "wizards/fieldmap/UFieldMapClassInit.h"
#include "wizards/itemmap/UItemMapClassInit.h"
#include "wizards/forms/UItemMapDlg.h"
#include "wizards/forms/UOpenQueryDlg.h"
#include "wizards/forms/UOpenTableDlg.h"
#include "wizards/variants/UOpenUrlDlg.h"
#include "wizards/forms/UOutputAllDlg.h"
#include "wizards/forms/UOutputDlg.h"
#include "wizards/forms/UPreviewSummaryDlg.h"
#include "wizards/querysource/UQueryAndSchemaClassInit.h"
#include "foundation/URttiUtil.h"
#include "wizards/forms/USelectDestDBSchemaDlg.h"
#include "wizards/forms/USelectSourceDBSchemaDlg.h"
#include "wizards/forms/USetTableDlg.h"
#include "wizards/sides/USidesClassInit.h"
#include "wizards/forms/USimpleSummaryDlg.h"
#include "wizards/tabledest/UTableDestClassInit.h"
#include "wizards/sessions/USessionsClassInit.h"

namespace {

// The name is captured by value as a QString because the stored maker outlives this call. Init
// runs once the constructor has finished, so virtual calls made from it would reach the overrides
// of T.
template <class T>
void RegisterComposite(const char *shortName)
{
    const QString name = QLatin1String(shortName);
    TConvertSessionObjectFactory::RegisterPartMaker(name, [name](const TPartArgs &args) {
        // Checked when the part is made, not when it is registered; the message names the part,
        // since this code serves more than one.
        if (!args.Options)
            throw Exception(QStringLiteral("No convert type options for ") + name);
        auto package = std::make_unique<T>(args.Options);
        package->Init();
        return package;
    });
}

} // namespace

void WizardFrameClassInit()
{
    using F = TConvertSessionObjectFactory;
    TRttiUtil::RegisterType<TOpenTableDlg>();
    TRttiUtil::RegisterType<TOpenQueryDlg>();
    TRttiUtil::RegisterType<TSelectSourceDBSchemaDlg>();
    TRttiUtil::RegisterType<TSetTableDlg>();
    TRttiUtil::RegisterType<TSelectDestDBSchemaDlg>();
    TRttiUtil::RegisterType<TItemMapDlg>();
    TRttiUtil::RegisterType<TPreviewSummaryDlg>();
    TRttiUtil::RegisterType<TSimpleSummaryDlg>();
    TRttiUtil::RegisterType<TOutputDlg>();
    TRttiUtil::RegisterType<TOutputAllDlg>();
    TRttiUtil::RegisterType<TOpenUrlDlg>();

    F::RegisterPlainPart<TPartUIPackage>(QStringLiteral("PartUIPackage"));
    F::RegisterPlainPart<TConvertExecuteUIPackage>(QStringLiteral("ConvertExecuteUIPackage"));
    F::RegisterPlainPart<TNItemConvertExecuteUIPackage>(QStringLiteral("NItemConvertExecuteUIPackage"));
    RegisterComposite<TConvertUIPackage>("ConvertUIPackage");
    RegisterComposite<TBatchConvertUIPackage>("BatchConvertUIPackage");
    // The session and the UI package must be made before this part, which is built on both. The
    // arguments carry the package under a more general type, hence the cast to TConvertUIPackage.
    TConvertSessionObjectFactory::RegisterPartMaker(
        QStringLiteral("ConvertSessionViewConfiguration"), [](const TPartArgs &args) {
            auto *package = TRttiUtil::Cast<TConvertUIPackage>(args.UIPackage);
            auto configuration = std::make_unique<TConvertSessionViewConfiguration>(args.Session, package);
            configuration->Init();
            return configuration;
        });
    TableDestClassInit();
    FieldMapClassInit();
    ItemMapClassInit();
    ConvertPageClassInit();
    SidesClassInit();
    SessionsClassInit();
    QueryAndSchemaClassInit();
}
