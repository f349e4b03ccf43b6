#include "UWizardFrameClassInit.h"

#include "UConvertPageClassInit.h"
#include "UConvertSessionObjectFactory.h"
#include "UConvertSessionViewConfiguration.h"
#include "UConvertUIPackage.h"
#include "UFieldMapClassInit.h"
#include "UItemMapDlg.h"
#include "UOpenQueryDlg.h"
#include "UOpenTableDlg.h"
#include "UOpenUrlDlg.h"
#include "UOutputAllDlg.h"
#include "UOutputDlg.h"
#include "UPreviewSummaryDlg.h"
#include "URttiUtil.h"
#include "USelectDestDBSchemaDlg.h"
#include "USelectSourceDBSchemaDlg.h"
#include "USetTableDlg.h"
#include "USidesClassInit.h"
#include "USimpleSummaryDlg.h"
#include "UTableDestClassInit.h"

namespace {

template <class T>
void RegisterPlain(const char *Name)
{
    TConvertSessionObjectFactory::RegisterPartMaker(QLatin1String(Name),
                                                    [](const TPartArgs &) { return std::make_unique<T>(); });
}

template <class T>
void RegisterComposite(const char *Name)
{
    const QString name = QLatin1String(Name);
    TConvertSessionObjectFactory::RegisterPartMaker(name, [name](const TPartArgs &Args) {
        if (!Args.Options)
            throw Exception(QStringLiteral("No convert type options for ") + name);
        auto package = std::make_unique<T>(Args.Options);
        package->Init();
        return package;
    });
}

} // namespace

void WizardFrameClassInit()
{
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

    RegisterPlain<TPartUIPackage>("PartUIPackage");
    RegisterPlain<TConvertExecuteUIPackage>("ConvertExecuteUIPackage");
    RegisterPlain<TNItemConvertExecuteUIPackage>("NItemConvertExecuteUIPackage");
    RegisterComposite<TConvertUIPackage>("ConvertUIPackage");
    RegisterComposite<TBatchConvertUIPackage>("BatchConvertUIPackage");
    TConvertSessionObjectFactory::RegisterPartMaker(
        QStringLiteral("ConvertSessionViewConfiguration"), [](const TPartArgs &Args) {
            auto *package = TRttiUtil::Cast<TConvertUIPackage>(Args.UIPackage);
            auto configuration = std::make_unique<TConvertSessionViewConfiguration>(Args.Session, package);
            configuration->Init();
            return configuration;
        });
    FieldMapClassInit();
    SidesClassInit();
    TableDestClassInit();
    ConvertPageClassInit();
}
