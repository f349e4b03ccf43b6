/*
 * Fills the base factory's registries from the product's tables and overrides the choices that
 * depend on an item, set or destination type. Create builds the object and then runs Init; the
 * Register methods copy rows from PlintfordSessionKinds and PlintfordPartRows into the base. Later
 * requests for dialogs and field maps try this product's own case first and fall back to the base,
 * while the item-map requests accept one set type and raise for others.
 */
#include "shell/product/UPlintfordSessionObjectFactory.h"

#include "platform/rtl/Exception.h"
#include "convert/UConvertTypeOptions.h"
#include "shell/product/UDatabasePageForms.h"
#include "shell/product/UPlintfordSessionKinds.h"

#include <QObject>

namespace {

const QString TableSet = QStringLiteral("TableSet");

// The type must equal "TableSet" exactly. With "Table" as a source type the call raises, and the
// text ends in "Error SourceType: Table", so the message names both the method and the refused
// value.
std::unique_ptr<TObject> TableSetPart(const QString &type, const char *shortName, const char *errorText)
{
    if (type != TableSet)
        throw Exception(QString::fromLatin1(errorText) + type);
    return TConvertSessionObjectFactory::MakePart(QString::fromLatin1(shortName));
}

} // namespace

TPlintfordSessionObjectFactory::TPlintfordSessionObjectFactory() = default;

TPlintfordSessionObjectFactory::~TPlintfordSessionObjectFactory() = default;

std::unique_ptr<TPlintfordSessionObjectFactory> TPlintfordSessionObjectFactory::Create()
{
    auto factory = std::make_unique<TPlintfordSessionObjectFactory>();
    // Init runs on the finished object because virtual calls made inside a base constructor would
    // not reach this class's Register overrides.
    factory->Init();
    return factory;
}

void TPlintfordSessionObjectFactory::RegisterSessionExtensions()
{
    for (const TPlintfordSessionKind &kind : PlintfordSessionKinds())
        RegisterSessionExtension(kind.Ext, kind.ConvertType);
}

// Settings are keyed by convert type, not by extension, so ConvertType must be the same text here
// as in RegisterSessionExtensions; reading both from one row keeps them in step.
void TPlintfordSessionObjectFactory::RegisterSessionFileSettings()
{
    for (const TPlintfordSessionKind &kind : PlintfordSessionKinds())
        RegisterSessionFileSetting(kind.ConvertType, kind.FileSetting);
}

void TPlintfordSessionObjectFactory::RegisterFormClasses() {}

void TPlintfordSessionObjectFactory::RegisterPartClasses()
{
    // The short names only: each part class is registered with the class
    // registry (or as a part maker) by the unit that defines it, in its own
    // init function, and made by name when a session asks for it.
    for (const TPlintfordPartRow &row : PlintfordPartRows()) {
        if (row.Source)
            RegisterSource(row.Type, row.Role, row.ShortClassName);
        else
            RegisterDest(row.Type, row.Role, row.ShortClassName);
    }
}

std::unique_ptr<QObject> TPlintfordSessionObjectFactory::NewDialog(const QString &itemType, const QString &pageName)
{
    // The product's table comes first: "Table" with "Source" gives "OpenTableDlg", which is made
    // here. "Table" with "Summary" has no row, so the empty name sends the request to the base.
    const QString form = DatabasePageForm(itemType, pageName);
    if (!form.isEmpty())
        return MakeForm(form);
    return TConvertSessionObjectFactory::NewDialog(itemType, pageName);
}

std::unique_ptr<TObject> TPlintfordSessionObjectFactory::NewItemMapSourceColumnOptions(const QString &sourceType)
{
    return TableSetPart(sourceType, "TableItemMapSourceColumnOptions",
                        "TPlintfordSessionObjectFactory.NewItemMapSourceColumnOptions Error SourceType: ");
}

std::unique_ptr<TObject> TPlintfordSessionObjectFactory::NewItemMapDestColumnOptions(const QString &destType)
{
    return TableSetPart(destType, "TableItemMapDestColumnOptions",
                        "TPlintfordSessionObjectFactory.NewItemMapDestColumnOptions Error DestType: ");
}

std::unique_ptr<TObject> TPlintfordSessionObjectFactory::NewItemMapSourceColumnController(const QString &sourceType)
{
    return TableSetPart(sourceType, "TableItemMapSourceColumnController",
                        "TPlintfordSessionObjectFactory.NewItemMapSourceColumnController Error SourceType: ");
}

std::unique_ptr<TObject> TPlintfordSessionObjectFactory::NewItemMapDestColumnController(const QString &destType)
{
    return TableSetPart(destType, "TableItemMapDestColumnController",
                        "TPlintfordSessionObjectFactory.NewItemMapDestColumnController Error DestType: ");
}

std::unique_ptr<TObject> TPlintfordSessionObjectFactory::NewItemMapFiledsConfigColumnController(const QString &destType)
{
    return TableSetPart(destType, "TableItemMapFiledsConfigColumnController",
                        "TPlintfordSessionObjectFactory.NewItemMapFiledsConfigColumnController Error DestType: ");
}

std::unique_ptr<TObject> TPlintfordSessionObjectFactory::NewFieldMapController(const TConvertTypeOptions &options)
{
    // The whole text is compared, so a "TableSet" destination does not match and goes to the base.
    if (options.DestType == QLatin1String("Table")) {
        TPartArgs args;
        // Passes the address of the caller's options, not a copy, so they must stay alive while
        // the part is being made.
        args.Options = &options;
        return MakePart(QStringLiteral("TableFieldMapController"), args);
    }
    return TConvertSessionObjectFactory::NewFieldMapController(options);
}
