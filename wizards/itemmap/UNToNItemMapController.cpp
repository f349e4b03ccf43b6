#include "wizards/itemmap/UNToNItemMapController.h"

#include "platform/rtl/Exception.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "convert/UConvertTypeOptions.h"
#include "wizards/itemmap/UItemMapColumnConfig.h"
#include "wizards/itemmap/UItemMapDestColumnController.h"
#include "wizards/itemmap/UItemMapSourceColumnController.h"
#include "wizards/itemmap/UItemMapUIPackage.h"
#include "wizards/models/UNToNItemMapOptions.h"
#include "foundation/URttiUtil.h"

namespace {
template <class T>
std::unique_ptr<T> Required(std::unique_ptr<TObject> Part, const char *What)
{
    if (!Part)
        throw Exception(QStringLiteral("TNToNItemMapController: no ") + QLatin1String(What));
    return TConvertSessionObjectFactory::As<T>(std::move(Part));
}
} // namespace

TNToNItemMapController::TNToNItemMapController(const TConvertTypeOptions *Options) : FConvertTypeOptions(Options)
{
    if (!Options)
        throw Exception(QStringLiteral("TNToNItemMapController: no convert type options"));
    TConvertSessionObjectFactory &factory = RequireSessionObjectFactory();
    FSourceColumn = Required<TItemMapSourceColumnController>(
        factory.NewItemMapSourceColumnController(Options->SourceType), "source column controller");
    FDestColumn = Required<TItemMapDestColumnController>(factory.NewItemMapDestColumnController(Options->DestType),
                                                         "destination column controller");
    FFieldsColumn = Required<TItemMapFiledsConfigColumnController>(
        factory.NewItemMapFiledsConfigColumnController(Options->DestType), "fields column controller");
    // The columns report nothing upward: the page's own walk saves them.
    AddSubController(FSourceColumn.get());
    AddSubController(FDestColumn.get());
    AddSubController(FFieldsColumn.get());
}

TNToNItemMapController::~TNToNItemMapController() = default;

void TNToNItemMapController::SetModel(TDataConvertModel *Model)
{
    TItemMapController::SetModel(Model);
    FItemMapOptions = TRttiUtil::Cast<TNToNItemMapOptions>(Model);
    FSourceColumn->SetModel(Model);
    FDestColumn->SetModel(Model);
    FFieldsColumn->SetModel(Model);
}

void TNToNItemMapController::InitUIForSubControllers()
{
    FPackage = TRttiUtil::Cast<TItemMapUIPackage>(GetUIPackage());
    FSourceColumn->BindUIPackage(FPackage);
    FDestColumn->BindUIPackage(FPackage);
    FFieldsColumn->BindUIPackage(FPackage);
    TItemMapColumnConfig *config = FPackage->ColumnConfig();
    config->SourceItemColumn = 1;
    config->ResultColumn = 4;
    config->RowsColumn = 5;
    config->DestItemColumn = 2;
}

void TNToNItemMapController::SourceSetChanged()
{
    FSourceColumn->RefreshItems();
    FDestColumn->SourceSetChanged();
    FFieldsColumn->Refresh();
}

void TNToNItemMapController::DestSetChanged()
{
    FDestColumn->DestSetChanged();
    FFieldsColumn->Refresh();
}

void TNToNItemMapController::UpdateNewItemNames()
{
    FDestColumn->UpdateNewItemNames();
}
