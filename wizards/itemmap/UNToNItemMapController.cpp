/*
 * Builds the three column controllers for the session's item types and then acts as their hub: the
 * model, the page's package and the set changes all reach them through here. The controllers are
 * made in the constructor or not at all, so the other methods use them without a check. The
 * package and the model are shared by all three.
 */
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
// Turns a part the factory did not make into an exception that names it, for example
// "TNToNItemMapController: no source column controller". Otherwise the part is handed on, with its
// ownership, as the type the caller needs.
template <class T>
std::unique_ptr<T> Required(std::unique_ptr<TObject> part, const char *what)
{
    if (!part)
        throw Exception(QStringLiteral("TNToNItemMapController: no ") + QLatin1String(what));
    return TConvertSessionObjectFactory::As<T>(std::move(part));
}
} // namespace

TNToNItemMapController::TNToNItemMapController(const TConvertTypeOptions *options) : FConvertTypeOptions(options)
{
    // Has to come before the factory calls, which read the source and destination types through
    // this pointer. The options are kept as a plain pointer and are not owned.
    if (!options)
        throw Exception(QStringLiteral("TNToNItemMapController: no convert type options"));
    TConvertSessionObjectFactory &factory = RequireSessionObjectFactory();
    FSourceColumn = Required<TItemMapSourceColumnController>(
        factory.NewItemMapSourceColumnController(options->SourceType), "source column controller");
    FDestColumn = Required<TItemMapDestColumnController>(factory.NewItemMapDestColumnController(options->DestType),
                                                         "destination column controller");
    // The fields column is chosen by the destination type, like the destination column, so these
    // two belong to the same kind.
    FFieldsColumn = Required<TItemMapFiledsConfigColumnController>(
        factory.NewItemMapFiledsConfigColumnController(options->DestType), "fields column controller");
    // The columns report nothing upward: the page's own walk saves them.
    AddSubController(FSourceColumn.get());
    AddSubController(FDestColumn.get());
    AddSubController(FFieldsColumn.get());
}

TNToNItemMapController::~TNToNItemMapController() = default;

void TNToNItemMapController::SetModel(TDataConvertModel *model)
{
    TItemMapController::SetModel(model);
    FItemMapOptions = TRttiUtil::Cast<TNToNItemMapOptions>(model);
    FSourceColumn->SetModel(model);
    FDestColumn->SetModel(model);
    FFieldsColumn->SetModel(model);
}

void TNToNItemMapController::InitUIForSubControllers()
{
    // The same package goes to all three, so their views work on one grid. It has to be bound
    // before a column's InitUI, because the destination column's view is built from it.
    FPackage = TRttiUtil::Cast<TItemMapUIPackage>(GetUIPackage());
    FSourceColumn->BindUIPackage(FPackage);
    FDestColumn->BindUIPackage(FPackage);
    FFieldsColumn->BindUIPackage(FPackage);
    // The grid's own layout, wherever an earlier binding left the numbers.
    *FPackage->ColumnConfig() = TItemMapColumnConfig();
}

void TNToNItemMapController::SourceSetChanged()
{
    // The order matters: the source column rebuilds the rows first, the destination column then
    // matches a target for each of them, and the field maps are made again last, from the finished
    // pairs.
    FSourceColumn->RefreshItems();
    FDestColumn->SourceSetChanged();
    FFieldsColumn->Refresh();
}

void TNToNItemMapController::DestSetChanged()
{
    // The source rows stay as they are; only their destinations are matched again, and the field
    // maps follow.
    FDestColumn->DestSetChanged();
    FFieldsColumn->Refresh();
}

void TNToNItemMapController::UpdateNewItemNames()
{
    FDestColumn->UpdateNewItemNames();
}
