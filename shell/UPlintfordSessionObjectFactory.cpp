/*
 * Tells the session machinery which file types, parts and dialogs the database-to-database product
 * has. Create builds the factory and runs Init before handing it out, so callers get it
 * initialised. The Register methods record names, not objects; the New methods later turn a type
 * or page into a part or form by name. Page forms and field-map controllers that this class does
 * not cover go to the base factory, while the item-map column methods accept one type and throw
 * for others.
 */
#include "shell/UPlintfordSessionObjectFactory.h"

#include "platform/rtl/Exception.h"
#include "convert/UConvertTypeOptions.h"
#include "wizards/variants/UDatabasePageForms.h"

#include <QObject>

namespace {

const QString TableSet = QStringLiteral("TableSet");

// One part to register: for an item type and a role, the short name of the class that fills it.
// The texts are plain literals, turned into QStrings only when they are registered.
struct TPartRow
{
    // Picks the side to register on. It is needed because the type "Table" appears both as a
    // source and as a destination.
    bool Source;
    const char *Type;
    const char *Role;
    // Looked up by name at run time, so a misspelling here still compiles and shows only when a
    // session asks for the part. Several rows may share a class: "Table" and "Table_Origin" both
    // use TableSourceOptions, but have different UI packages and controllers.
    const char *ShortClassName;
};

// The database parts of the product, in registration order.
const TPartRow PartRows[] = {
    {true, "Table_Origin", "SourceUIPackage", "TableSourceUIPackage"},
    {true, "Table_Origin", "SourceOptions", "TableSourceOptions"},
    {true, "Table_Origin", "SourceController", "TableSourceController"},
    {true, "Query_Origin", "SourceUIPackage", "QuerySourceUIPackage"},
    {true, "Query_Origin", "SourceOptions", "QuerySourceOptions"},
    {true, "Query_Origin", "SourceController", "QuerySourceController"},
    {true, "Table", "SourceUIPackage", "ShowDataSourceUIPackage"},
    {true, "Table", "SourceOptions", "TableSourceOptions"},
    {true, "Table", "SourceController", "ShowDataSourceController"},
    {true, "Query", "SourceUIPackage", "ShowDataSourceUIPackage"},
    {true, "Query", "SourceOptions", "QuerySourceOptions"},
    {true, "Query", "SourceController", "ShowDataSourceController"},
    {true, "Table", "SourceSetChoiceUIPackage", "SchemaChoiceUIPackage"},
    {true, "Table", "SourceSetChoiceOptions", "SchemaChoiceOptions"},
    {true, "Table", "SourceSetChoiceController", "SchemaChoiceController"},
    {false, "Table", "DestUIPackage", "TableDestUIPackage"},
    {false, "Table", "DestOptions", "TableDestOptions"},
    {false, "Table", "DestController", "TableDestController"},
    {false, "Table", "DestSetContainUIPackage", "SchemaContainUIPackage"},
    {false, "Table", "DestSetContainOptions", "SchemaContainOptions"},
    {false, "Table", "DestSetContainController", "SchemaContainController"},
};

// Shared body of the item-map column methods below. The comparison is exact, letter case included:
// "Table" or "tableset" throws, with the refused type added to the end of ErrorText, so each
// caller's text names its method and ends in a colon and a space.
std::unique_ptr<TObject> TableSetPart(const QString &Type, const char *ShortName, const char *ErrorText)
{
    if (Type != TableSet)
        throw Exception(QString::fromLatin1(ErrorText) + Type);
    return TConvertSessionObjectFactory::MakePart(QString::fromLatin1(ShortName));
}

} // namespace

TPlintfordSessionObjectFactory::TPlintfordSessionObjectFactory() = default;

TPlintfordSessionObjectFactory::~TPlintfordSessionObjectFactory() = default;

std::unique_ptr<TPlintfordSessionObjectFactory> TPlintfordSessionObjectFactory::Create()
{
    auto factory = std::make_unique<TPlintfordSessionObjectFactory>();
    // Run on the finished object, because a virtual call made inside a base constructor would not
    // reach this class's overrides.
    factory->Init();
    return factory;
}

// Maps a session file's extension to its kind of copy. The kind names must be spelled as in
// RegisterSessionFileSettings, which describes the same four kinds, and a new kind needs an entry
// in both.
void TPlintfordSessionObjectFactory::RegisterSessionExtensions()
{
    RegisterSessionExtension(QStringLiteral(".uld"), QStringLiteral("TableToTable"));
    RegisterSessionExtension(QStringLiteral(".ulq"), QStringLiteral("QueryToTable"));
    RegisterSessionExtension(QStringLiteral(".uls"), QStringLiteral("TableSetToTable"));
    RegisterSessionExtension(QStringLiteral(".ula"), QStringLiteral("TableSetToTableSet"));
}

void TPlintfordSessionObjectFactory::RegisterSessionFileSettings()
{
    // The four kinds share this last field. The others differ by kind: a sessions name, a file
    // dialog filter with its label and pattern separated by a bar, and the extension without the
    // dot that RegisterSessionExtensions writes.
    const QString load = QStringLiteral("Load");
    RegisterSessionFileSetting(QStringLiteral("TableToTable"),
                               {QStringLiteral("TableSessions"),
                                QStringLiteral("Import From Table Session(*.uld)|*.uld"), QStringLiteral("uld"), load});
    RegisterSessionFileSetting(QStringLiteral("QueryToTable"),
                               {QStringLiteral("QuerySessions"),
                                QStringLiteral("Import From Query Session(*.ulq)|*.ulq"), QStringLiteral("ulq"), load});
    RegisterSessionFileSetting(QStringLiteral("TableSetToTableSet"),
                               {QStringLiteral("AllSessions"),
                                QStringLiteral("Batch Tables Import Session(*.ula)|*.ula"), QStringLiteral("ula"), load});
    RegisterSessionFileSetting(QStringLiteral("TableSetToTable"),
                               {QStringLiteral("SimilarTablesSessions"),
                                QStringLiteral("Similar Tables To 1 Table Import Session(*.uls)|*.uls"),
                                QStringLiteral("uls"), load});
}

// Nothing to register: NewDialog gets its form names from DatabasePageForm.
void TPlintfordSessionObjectFactory::RegisterFormClasses() {}

void TPlintfordSessionObjectFactory::RegisterPartClasses()
{
    // The short names only: each part class is registered with the class
    // registry (or as a part maker) by the unit that defines it, in its own
    // init function, and made by name when a session asks for it.
    for (const TPartRow &row : PartRows) {
        const QString type = QString::fromLatin1(row.Type);
        const QString role = QString::fromLatin1(row.Role);
        const QString name = QString::fromLatin1(row.ShortClassName);
        // The roles already begin with Source or Dest, but the side is taken from the flag alone,
        // so a row's flag and role must agree.
        if (row.Source)
            RegisterSource(type, role, name);
        else
            RegisterDest(type, role, name);
    }
}

std::unique_ptr<QObject> TPlintfordSessionObjectFactory::NewDialog(const QString &ItemType, const QString &PageName)
{
    // An empty name means that this product has no form of its own for the page, and the base
    // factory is asked instead. A page named here therefore takes precedence over the base's.
    const QString form = DatabasePageForm(ItemType, PageName);
    if (!form.isEmpty())
        return MakeForm(form);
    return TConvertSessionObjectFactory::NewDialog(ItemType, PageName);
}

std::unique_ptr<TObject> TPlintfordSessionObjectFactory::NewItemMapSourceColumnOptions(const QString &SourceType)
{
    return TableSetPart(SourceType, "TableItemMapSourceColumnOptions",
                        "TPlintfordSessionObjectFactory.NewItemMapSourceColumnOptions Error SourceType: ");
}

std::unique_ptr<TObject> TPlintfordSessionObjectFactory::NewItemMapDestColumnOptions(const QString &DestType)
{
    return TableSetPart(DestType, "TableItemMapDestColumnOptions",
                        "TPlintfordSessionObjectFactory.NewItemMapDestColumnOptions Error DestType: ");
}

std::unique_ptr<TObject> TPlintfordSessionObjectFactory::NewItemMapSourceColumnController(const QString &SourceType)
{
    return TableSetPart(SourceType, "TableItemMapSourceColumnController",
                        "TPlintfordSessionObjectFactory.NewItemMapSourceColumnController Error SourceType: ");
}

std::unique_ptr<TObject> TPlintfordSessionObjectFactory::NewItemMapDestColumnController(const QString &DestType)
{
    return TableSetPart(DestType, "TableItemMapDestColumnController",
                        "TPlintfordSessionObjectFactory.NewItemMapDestColumnController Error DestType: ");
}

// Goes by the destination type, like NewItemMapDestColumnController, but makes a different part.
// The class name must stay spelled exactly as it is registered, since it is the lookup key.
std::unique_ptr<TObject> TPlintfordSessionObjectFactory::NewItemMapFiledsConfigColumnController(const QString &DestType)
{
    return TableSetPart(DestType, "TableItemMapFiledsConfigColumnController",
                        "TPlintfordSessionObjectFactory.NewItemMapFiledsConfigColumnController Error DestType: ");
}

// Unlike the item-map methods, this one does not throw for a type it doesn't handle: a destination
// other than "Table" is left to the base factory.
std::unique_ptr<TObject> TPlintfordSessionObjectFactory::NewFieldMapController(const TConvertTypeOptions &Options)
{
    if (Options.DestType == QLatin1String("Table")) {
        TPartArgs args;
        // Passes the address of the caller's options, not a copy, so the pointer is good only
        // while that object lives.
        args.Options = &Options;
        return MakePart(QStringLiteral("TableFieldMapController"), args);
    }
    return TConvertSessionObjectFactory::NewFieldMapController(Options);
}
