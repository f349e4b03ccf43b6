// The product's session object factory: its four session kinds with their
// extensions, dialog filters and recent lists, the database table and query
// parts registered per type and role, the wizard page forms, and the
// item-map and field-map parts of the table types.
#pragma once

#include "convert/UConvertSessionObjectFactory.h"

#include <memory>

class TPlintfordSessionObjectFactory : public TConvertSessionObjectFactory
{
public:
    TPlintfordSessionObjectFactory();
    ~TPlintfordSessionObjectFactory() override;

    // Made and filled (Init): what the application object keeps.
    static std::unique_ptr<TPlintfordSessionObjectFactory> Create();

    // "Source", "SourceSet", "Dest" and "DestSet" pages of the table and
    // query items; every other page comes from the base.
    std::unique_ptr<QObject> NewDialog(const QString &itemType, const QString &pageName) override;

    // The table item-map parts; any set type but "TableSet" is refused.
    std::unique_ptr<TObject> NewItemMapSourceColumnOptions(const QString &sourceType) override;
    std::unique_ptr<TObject> NewItemMapDestColumnOptions(const QString &destType) override;
    std::unique_ptr<TObject> NewItemMapSourceColumnController(const QString &sourceType) override;
    std::unique_ptr<TObject> NewItemMapDestColumnController(const QString &destType) override;
    std::unique_ptr<TObject> NewItemMapFiledsConfigColumnController(const QString &destType) override;

    // The table field map for a "Table" destination, else the base's.
    std::unique_ptr<TObject> NewFieldMapController(const TConvertTypeOptions &options) override;

    // This product's field map has no NULLIF column.
    bool ShowNullIfColumn() const override { return false; }

protected:
    void RegisterSessionExtensions() override;
    void RegisterSessionFileSettings() override;
    void RegisterFormClasses() override;
    void RegisterPartClasses() override;
};
