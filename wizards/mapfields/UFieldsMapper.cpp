/*
 * Prepares and runs the field-map dialog for one source table. The bound controller reaches the
 * dialog's controls through the shared UI package; Execute loads the stored map or the default
 * one, shows the dialog and tells whether it was confirmed, and the caller then fetches the text
 * with GetMapText. BindController has to come before Execute, since loading a map throws without a
 * controller.
 */
#include "wizards/mapfields/UFieldsMapper.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "wizards/fieldmap/UFieldMapUIPackage.h"
#include "wizards/fieldmap/UFieldMapView.h"
#include "wizards/mapfields/UMapFieldsDlg.h"
#include "wizards/fieldmap/UTableFieldMapController.h"

TFieldsMapper::TFieldsMapper()
    : FDialog(std::make_unique<TMapFieldsDlg>()), FPackage(std::make_unique<TFieldMapUIPackage>())
{
    FPackage->Bind(FDialog.get());
}

TFieldsMapper::~TFieldsMapper() = default;

void TFieldsMapper::BindController(TTableFieldMapController *controller)
{
    FController = controller;
    FController->BindUIPackage(FPackage.get());
}

TFieldMapView *TFieldsMapper::FieldMapView() const
{
    return FController ? FController->FieldMapView() : nullptr;
}

void TFieldsMapper::SetDestOptions(TDestOptions *options)
{
    // Kept even without a controller, so that GiveOptions can pass it on once one is bound.
    FDestOptions = options;
    if (!FController)
        return;
    FController->SetDestOptions(options);
    FController->FillFormatChoices();
}

void TFieldsMapper::GiveOptions()
{
    if (!FController)
        throw Exception(QStringLiteral("TFieldsMapper: no field map controller"));
    FController->SetSourceOptions(FSourceOptions);
    SetDestOptions(FDestOptions);
}

bool TFieldsMapper::Execute(const QString &sourceTableName)
{
    FSourceTableName = sourceTableName;
    PrepareMap();
    return FDialog->Execute();
}

void TFieldsMapper::PrepareMap()
{
    // A stored but empty text counts as no map, so such a table starts from the default one.
    if (FFieldsMaps && !FFieldsMaps->Values(FSourceTableName).isEmpty())
        LoadStoredMap();
    else
        LoadDefaultMap();
}

void TFieldsMapper::LoadStoredMap()
{
    GiveOptions();
    FController->SetMapText(FFieldsMaps ? FFieldsMaps->Values(FSourceTableName) : QString());
}

void TFieldsMapper::LoadDefaultMap()
{
    GiveOptions();
    FController->DestChanged();
}

QString TFieldsMapper::GetMapText() const
{
    return FController ? FController->GetMapText(QString()) : QString();
}
