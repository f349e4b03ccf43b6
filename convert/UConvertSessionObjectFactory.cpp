/*
 * Makes the pieces a conversion session is built from and checks and loads the session files that
 * describe one. Init has the derived class fill the extension, file-setting and part tables, then
 * publishes the object as the process-wide factory. LoadSession checks the file, works out its
 * convert type and destination type, and has NewSession build a session that then reads the file.
 * Parts are requested either by source or destination type, through the role registries, or by the
 * one-to-one, many-to-one or many-to-many kind of the options. Both ways end in MakePart, which
 * prefers a maker from a process-wide table and falls back to the class registry.
 */
#include "convert/UConvertSessionObjectFactory.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "convert/UConvertApp.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UConvertSession.h"
#include "convert/UConvertSessionExecutor.h"
#include "convert/UConvertTypeOptions.h"
#include "convert/UConvertTypes.h"
#include "convert/UDestOptions.h"
#include "convert/UDestSetOptions.h"
#include "convert/UItemMapOptions.h"
#include "convert/ULogConvertOutputer.h"
#include "convert/USourceOptions.h"
#include "convert/USourceSetOptions.h"

#include "convert/UDataConvertModel.h"
#include "foundation/UFileUtil.h"
#include "foundation/UMyIniFile.h"
#include "foundation/UStringUtil.h"

#include <QFileInfo>
#include <QObject>

namespace {

// The table is a function-local static, built on the first call, so a layer may register its
// makers during static initialisation, before main, whatever the order in which the units are
// initialised. It belongs to the process and not to a factory object, so Init does not clear it.
QHash<QString, TConvertSessionObjectFactory::TPartMaker> &PartMakers()
{
    static QHash<QString, TConvertSessionObjectFactory::TPartMaker> makers;
    return makers;
}

// Holds a plain pointer and owns nothing. Returning a reference to the pointer lets the same
// accessor serve for reading, setting and clearing it, and the function-local static makes it null
// until somebody sets it.
TConvertSessionObjectFactory *&PublishedFactory()
{
    static TConvertSessionObjectFactory *factory = nullptr;
    return factory;
}

// A session file is a few kilobytes of text; anything this large is not one,
// and reading it whole would only eat the memory.
constexpr qint64 MaxSessionFileSize = 64 * 1024 * 1024;

// The two values that go into TPartArgs::SetType. The many-item source parts share one class name
// for both kinds, so this string is what tells their maker whether the destination is one item or
// many.
const QString SetTypeNTo1 = QStringLiteral("SetTypeNTo1");
const QString SetTypeNToN = QStringLiteral("SetTypeNToN");

} // namespace

// ---------------------------------------------------------------------------
// Process-wide factory

TConvertSessionObjectFactory *SessionObjectFactory()
{
    if (PublishedFactory())
        return PublishedFactory();
    // The application publishes a base-class pointer, so the cast yields null both when nothing is
    // published there and when the published factory is of another class. Callers that cannot work
    // without a factory use RequireSessionObjectFactory instead.
    return dynamic_cast<TConvertSessionObjectFactory *>(TConvertApp::PublishedSessionObjectFactory());
}

// Does not take ownership. Passing null makes SessionObjectFactory fall back to the application's
// factory. The item options factory is a separate setting that this function leaves alone, whereas
// Init sets both.
void SetSessionObjectFactory(TConvertSessionObjectFactory *factory)
{
    PublishedFactory() = factory;
}

// Turns the null result into an exception, so callers can use the reference without a test. The
// reference is valid only as long as the published factory lives.
TConvertSessionObjectFactory &RequireSessionObjectFactory()
{
    TConvertSessionObjectFactory *factory = SessionObjectFactory();
    if (!factory)
        throw Exception(QStringLiteral("No session object factory"));
    return *factory;
}

// ---------------------------------------------------------------------------
// Part makers

void TConvertSessionObjectFactory::RegisterPartMaker(const QString &shortName, TPartMaker maker)
{
    // Inserting under a name that is already present replaces the earlier maker, so the last
    // registration wins for the whole process.
    PartMakers().insert(shortName, std::move(maker));
}

void TConvertSessionObjectFactory::UnregisterPartMaker(const QString &shortName)
{
    PartMakers().remove(shortName);
}

bool TConvertSessionObjectFactory::HasPartMaker(const QString &shortName)
{
    return PartMakers().contains(shortName);
}

// A registered maker always takes precedence over the class registry. The fallback creates the
// object from its qualified name alone, so args is dropped there: a part that needs its type, set
// type, options or session has to have a maker. For example, "PartUIPackage" without a maker is
// created as "UPartUIPackage.TPartUIPackage".
std::unique_ptr<TObject> TConvertSessionObjectFactory::MakePart(const QString &shortName, const TPartArgs &args)
{
    const auto it = PartMakers().constFind(shortName);
    if (it != PartMakers().cend())
        return it.value()(args);
    return TRttiUtil::CreateObject(GetQualifiedClassName(shortName));
}

// Forms do not go through the part makers; only the class registry is asked. The null owner leaves
// the returned unique_ptr as the one responsible for deleting the form.
std::unique_ptr<QObject> TConvertSessionObjectFactory::MakeForm(const QString &shortName)
{
    return std::unique_ptr<QObject>(TRttiUtil::CreateComponent(GetQualifiedClassName(shortName), nullptr));
}

// ---------------------------------------------------------------------------
// Construction

TConvertSessionObjectFactory::TConvertSessionObjectFactory() = default;

// Each pointer is cleared only if it still names this object. When a second factory has run Init
// in the meantime, destroying the first must not take the second one off, and without the clearing
// the process would keep pointers to a destroyed object.
TConvertSessionObjectFactory::~TConvertSessionObjectFactory()
{
    if (PublishedFactory() == this)
        PublishedFactory() = nullptr;
    if (ItemOptionsFactory() == this)
        SetItemOptionsFactory(nullptr);
}

// Each table is emptied just before its slot refills it, so calling Init again starts from fresh
// tables and does not add to the old ones. Publishing comes last: an exception from a slot leaves
// the previously published factory in place, and other code does not reach this one through the
// process-wide pointers while its tables are half filled.
void TConvertSessionObjectFactory::Init()
{
    FExtensions = std::make_unique<TStringList>();
    RegisterSessionExtensions();
    FSessionFileSettings.clear();
    RegisterSessionFileSettings();
    FFormClasses.clear();
    RegisterFormClasses();
    FSourceRegistry.clear();
    FDestRegistry.clear();
    RegisterPartClasses();
    PublishedFactory() = this;
    SetItemOptionsFactory(this);
}

// ---------------------------------------------------------------------------
// Session files

void TConvertSessionObjectFactory::RegisterSessionExtension(const QString &ext, const QString &convertType)
{
    // The list is created on demand, so an extension can also be registered before Init has run.
    // Init replaces the list, however, and whatever was added earlier is then gone.
    if (!FExtensions)
        FExtensions = std::make_unique<TStringList>();
    FExtensions->SetValues(ext, convertType);
}

void TConvertSessionObjectFactory::RegisterSessionFileSetting(const QString &convertType,
                                                              const TSessionFileSetting &setting)
{
    // One setting is kept per convert type; registering the same convert type again overwrites the
    // earlier setting.
    FSessionFileSettings.insert(convertType, setting);
}

QStringList TConvertSessionObjectFactory::SessionExtensions() const
{
    QStringList exts;
    // Before Init or a first registration there is no list, and the result is then simply empty.
    if (FExtensions) {
        for (int i = 0; i < FExtensions->Count(); ++i)
            exts.append(FExtensions->Names(i));
    }
    return exts;
}

QString TConvertSessionObjectFactory::GetConvertTypeOfExt(const QString &ext) const
{
    // Exact: ".ULD" is not ".uld" (a file system that tells them apart may
    // hold both, and only the registered spelling is a session file).
    if (FExtensions) {
        for (int i = 0; i < FExtensions->Count(); ++i) {
            if (FExtensions->Names(i) == ext)
                return FExtensions->ValueFromIndex(i);
        }
    }
    // An unregistered extension gives an empty string and not an error. CheckSessionFile and
    // LoadSession carry this on as an empty convert type.
    return QString();
}

// A name without an extension is refused before the lookup. The list comparison is case-sensitive,
// in line with GetConvertTypeOfExt, so both agree on which spellings count.
bool TConvertSessionObjectFactory::IsSessionFile(const QString &fileName) const
{
    const QString ext = ExtractFileExt(fileName);
    return !ext.isEmpty() && SessionExtensions().contains(ext);
}

TSessionFileSetting TConvertSessionObjectFactory::GetSessionFileSetting(const QString &convertType) const
{
    // An unknown convert type yields a default-constructed setting and no error, so a caller that
    // must tell the two apart has to look in FSessionFileSettings first, as CheckSessionFile does.
    return FSessionFileSettings.value(convertType);
}

// ---------------------------------------------------------------------------
// Registries

void TConvertSessionObjectFactory::Register(TRegistry &registry, const QString &type, const QString &role,
                                            const QString &name)
{
    // The registry is keyed by role first, and each role has a list of type=class lines. The
    // subscript inserts a null pointer for a role seen for the first time, which is why the list
    // is created right after. Registering type "Txt" with role "SourceOptions" thus stores its
    // class name under "Txt" in the "SourceOptions" list.
    std::shared_ptr<TStringList> &lines = registry[role];
    if (!lines)
        lines = std::make_shared<TStringList>();
    lines->SetValues(type, name);
}

void TConvertSessionObjectFactory::RegisterSource(const QString &type, const QString &role,
                                                  const QString &shortClassName)
{
    Register(FSourceRegistry, type, role, shortClassName);
}

void TConvertSessionObjectFactory::RegisterDest(const QString &type, const QString &role,
                                                const QString &shortClassName)
{
    Register(FDestRegistry, type, role, shortClassName);
}

// Looks up the role's list first and then the type's line in it, with a separate exception for
// each miss: "TryGetValue False" means nobody registered the role, "Result Empty" means the role
// exists but has no class for this type. The operation and side arguments only serve the message
// text.
QString TConvertSessionObjectFactory::TypeClass(const TRegistry &registry, const QString &typeName,
                                                const QString &role, const QString &operation,
                                                const QString &side) const
{
    QString type = typeName;
    // Delimited text kinds share the text file parts.
    if (type == QLatin1String("Csv") || type == QLatin1String("Tsv"))
        type = QStringLiteral("Txt");
    // Built after the substitution, so a failed lookup for "Csv" with role "SourceOptions" reports
    // "Txt/SourceOptions". Only the exact names "Csv" and "Tsv" are replaced; a name such as
    // "Csv_Origin" is looked up as it stands.
    const QString what = QStringLiteral(" Error ") + side + QStringLiteral("Type/ClassType: ") + type
                         + QLatin1Char('/') + role;
    const auto it = registry.constFind(role);
    if (it == registry.cend())
        throw Exception(QStringLiteral("TConvertSessionObjectFactory.") + operation + QStringLiteral(" TryGetValue False")
                        + what);
    const QString name = it.value()->Values(type);
    if (name.isEmpty())
        throw Exception(QStringLiteral("TConvertSessionObjectFactory.") + operation + QStringLiteral(" Result Empty")
                        + what);
    return name;
}

QString TConvertSessionObjectFactory::GetSourceTypeClass(const QString &type, const QString &role) const
{
    return TypeClass(FSourceRegistry, type, role, QStringLiteral("GetSourceTypeClass"), QStringLiteral("Source"));
}

QString TConvertSessionObjectFactory::GetDestTypeClass(const QString &type, const QString &role) const
{
    return TypeClass(FDestRegistry, type, role, QStringLiteral("GetDestTypeClass"), QStringLiteral("Dest"));
}

// Forms the unit-and-class name under which the class registry knows a part: "FieldMapUIPackage"
// becomes "UFieldMapUIPackage.TFieldMapUIPackage". Part names starting with a digit work the same
// way, as the prefix letters come first.
QString TConvertSessionObjectFactory::GetQualifiedClassName(const QString &shortName)
{
    return QStringLiteral("U") + shortName + QStringLiteral(".T") + shortName;
}

// The suffix has to match the one used when the real parts are registered. For example, "Table"
// gives "Table_Origin", which a data-view wrapper receives as its type in place of "Table".
QString TConvertSessionObjectFactory::GetOriginType(const QString &type)
{
    return type + QStringLiteral("_Origin");
}

// An exact, case-sensitive test against a fixed list. "Csv" and "Tsv" are listed in their own
// right because the replacement by "Txt" happens only in TypeClass. A new file type has to be
// added here as well as registered.
bool TConvertSessionObjectFactory::IsFileType(const QString &type)
{
    static const QStringList fileTypes = {QStringLiteral("Txt"),   QStringLiteral("Csv"), QStringLiteral("Tsv"),
                                          QStringLiteral("Ini"),   QStringLiteral("Excel"),
                                          QStringLiteral("Xml"),   QStringLiteral("Json"),
                                          QStringLiteral("Rdf")};
    return fileTypes.contains(type);
}

QString TConvertSessionObjectFactory::GetItemsWord(const QString &setType)
{
    return ItemsWordOfSetType(setType);
}

// ---------------------------------------------------------------------------
// Sessions, executors, outputers

std::unique_ptr<TConvertSession> TConvertSessionObjectFactory::NewSession(std::unique_ptr<TConvertTypeOptions> options)
{
    // The setting is fetched before the options are moved into the session, because the options
    // pointer is null after the move. Options must therefore not be null. The session also
    // receives a pointer to this factory.
    const TSessionFileSetting setting = GetSessionFileSetting(options->ConvertType);
    auto session = std::make_unique<TConvertSession>(std::move(options), this);
    session->Setup(setting);
    return session;
}

void TConvertSessionObjectFactory::CheckSessionFile(const QString &fileName, bool contents) const
{
    // The order of these tests decides the message: a folder also exists, so it is singled out
    // first, and a missing path is reported as missing before the test for a regular file, which
    // it would fail too.
    const QFileInfo info(fileName);
    if (info.isDir())
        throw Exception(QStringLiteral("session file: ") + fileName + QStringLiteral(" is a folder, not a file."));
    if (!info.exists())
        throw Exception(QStringLiteral("session file: ") + fileName + QStringLiteral(" not exists."));
    // Checked before anything reads it: a device or a FIFO never ends.
    if (!info.isFile())
        throw Exception(QStringLiteral("session file: ") + fileName
                        + QStringLiteral(" is not a regular file (a device, a FIFO or a socket)."));
    // The limit itself is allowed: 64 * 1024 * 1024 is 67108864 bytes, and only a file larger than
    // that is refused. The test stands before CheckSessionText because that function reads the
    // content.
    if (info.size() > MaxSessionFileSize)
        throw Exception(QStringLiteral("session file: ") + fileName + QStringLiteral(" is larger than 64 MB (")
                        + QString::number(info.size()) + QStringLiteral(" bytes), too large for a session file."));
    // The text check runs even when contents is false; that flag only skips the convert type and
    // section checks below. They are also skipped when no session kinds are registered, since
    // there is then nothing to compare with.
    CheckSessionText(fileName);
    if (!contents || FSessionFileSettings.isEmpty())
        return;

    QString convertType;
    const QString sniffed = TConvertTypeOptions::SniffSection(fileName);
    if (!sniffed.isEmpty()) {
        // The convert type options read and check their own keys.
        TConvertTypeOptions stored;
        stored.LoadFromFile(fileName, sniffed);
        convertType = stored.ConvertType;
    }
    // Reached with an empty type both when the file has no convert type section and when that
    // section leaves ConvertType empty; the extension decides in either case.
    if (convertType.isEmpty())
        convertType = GetConvertTypeOfExt(ExtractFileExt(fileName));
    // Without a registered setting the name of the expected section is unknown, so the section
    // test is left out and this function raises nothing for such a type.
    if (!FSessionFileSettings.contains(convertType))
        return;
    // A kind registered without a section name is expected to use "Convert". Section names are
    // then compared with SameText, which ignores case, so a file with [convert] passes as well.
    QString section = GetSessionFileSetting(convertType).SectionName;
    if (section.isEmpty())
        section = QStringLiteral("Convert");
    // A file without any section header is an old form that loads by its
    // extension with the models' defaults; only a file whose sections miss
    // the settings section is not a session file of this kind.
    const QStringList sections = TMyIniFile(ExpandFileName(fileName)).ReadSections();
    if (sections.isEmpty())
        return;
    for (const QString &name : sections)
        if (SameText(name, section))
            return;
    throw Exception(QStringLiteral("The session file \"") + fileName + QStringLiteral("\" has no [") + section
                    + QStringLiteral("] section, which holds the session's settings."));
}

QStringList TConvertSessionObjectFactory::RegisteredConvertTypes() const
{
    // QHash gives its keys in no fixed order, so the sort is what makes the result the same from
    // call to call.
    QStringList types = FSessionFileSettings.keys();
    types.sort();
    return types;
}

// LoadSession calls this only when no options object could be created from the file. The
// extension's type is returned both when no section is found and when the section has no
// ConvertType value, so the result is empty only if the caller passed an empty extType.
QString TConvertSessionObjectFactory::StoredConvertType(const QString &fileName, const QString &extType)
{
    // The file's own convert type when it names one without the source or
    // destination type (those follow from it), else the extension's.
    const QString sniffed = TConvertTypeOptions::SniffSection(fileName);
    if (sniffed.isEmpty())
        return extType;
    const QString stored = TMyIniFile(ExpandFileName(fileName)).ReadString(sniffed, QStringLiteral("ConvertType"), QString());
    return stored.isEmpty() ? extType : stored;
}

// Applies no limit on file size or kind itself; CheckSessionFile does that before calling it. The
// steps go from the file as a whole to its names and then to each single value.
void TConvertSessionObjectFactory::CheckSessionText(const QString &fileName)
{
    const TMyIniFile ini(ExpandFileName(fileName));
    const QStringList sections = ini.ReadSections();
    // The whole text is read only if no section was found. A file that has some text but no
    // section header passes here, since CheckSessionFile accepts such files as well; one with
    // nothing but white space is refused.
    if (sections.isEmpty() && Trim(ReadTextFile(fileName)).isEmpty())
        throw Exception(QStringLiteral("The session file \"") + fileName
                        + QStringLiteral("\" is empty: it holds no settings and no logon."));
    ini.CheckNamesGivenOnce(fileName);
    // A NUL would cut a path or a name where the program hands it on (a
    // file written under the first part of its name).
    for (const QString &section : sections)
        for (const QString &key : ini.ReadSection(section))
            if (ini.ReadRawString(section, key, QString()).contains(QChar(0)))
                throw Exception(QStringLiteral("The session file \"") + fileName + QStringLiteral("\" holds a NUL "
                                "character in [") + section + QStringLiteral("] ") + key
                                + QStringLiteral(", which no value may hold."));
}

// Each step relies on the one before: the file is checked before it is parsed, the convert type
// and destination type are settled before NewSession picks the file settings, and the session is
// set up before it loads the file.
std::unique_ptr<TTaskSession> TConvertSessionObjectFactory::LoadSession(const QString &fileName)
{
    CheckSessionFile(fileName);
    std::unique_ptr<TConvertTypeOptions> options = TConvertTypeOptions::CreateFromSessionFile(fileName);
    // An empty ConvertType is the extension's, before the session is made
    // for it: a session made for no convert type reads no section at all.
    const QString extType = GetConvertTypeOfExt(ExtractFileExt(fileName));
    // Null options mean that the file did not yield a complete set, so they are made from the
    // convert type alone. Options that exist but have no ConvertType keep their other values and
    // receive only the extension's type.
    if (!options)
        options = TConvertTypeOptions::CreateFromConvertType(StoredConvertType(fileName, extType));
    else if (options->ConvertType.isEmpty())
        options->ConvertType = extType;
    // "SelectFile" and "SelectFileSet" are placeholders and not real destination types. They are
    // replaced by the type GetUnloadDestType finds for this file, with "Set" appended for the
    // second: a result of "Txt" would become "TxtSet". This has to precede NewSession, which takes
    // the options over.
    if (options->DestType == QLatin1String("SelectFile"))
        options->DestType = TConvertTypeOptions::GetUnloadDestType(fileName);
    else if (options->DestType == QLatin1String("SelectFileSet"))
        options->DestType = TConvertTypeOptions::GetUnloadDestType(fileName) + QStringLiteral("Set");
    std::unique_ptr<TConvertSession> session = NewSession(std::move(options));
    session->LoadFromFile(fileName);
    return session;
}

// The file name is not used: every session file gets the same kind of executor.
std::unique_ptr<TSessionExecutor> TConvertSessionObjectFactory::NewExecutor(const QString &)
{
    return std::make_unique<TConvertSessionExecutor>();
}

// The session file name is not used; only the log file name reaches the outputer, and it is set
// before the outputer is handed out.
std::unique_ptr<TOutputer> TConvertSessionObjectFactory::NewOutputer(const QString &, const QString &logFileName)
{
    auto outputer = std::make_unique<TLogConvertOutputer>();
    outputer->SetFileName(logFileName);
    return outputer;
}

// ---------------------------------------------------------------------------
// Parts by registered role

std::unique_ptr<TObject> TConvertSessionObjectFactory::MakeSourcePart(const QString &type, const QString &role,
                                                                      const QString &directName,
                                                                      const QString &directType)
{
    // Raises if the role or type is not registered, so no part is made from an empty class name.
    // Only the class lookup treats "Csv" as "Txt"; the part is still given "Csv" as its type and
    // can tell the kinds of delimited text apart.
    const QString name = GetSourceTypeClass(type, role);
    TPartArgs args;
    args.Type = type;
    // The data-view wrapper of a source page is made for the real part of the
    // type, which is registered under the type + "_Origin".
    if (!directName.isEmpty() && name == directName)
        args.Type = directType;
    return MakePart(name, args);
}

// The destination counterpart of MakeSourcePart, without the data-view case: the part always
// receives the requested type unchanged, even where TypeClass looked it up as "Txt".
std::unique_ptr<TObject> TConvertSessionObjectFactory::MakeDestPart(const QString &type, const QString &role)
{
    TPartArgs args;
    args.Type = type;
    return MakePart(GetDestTypeClass(type, role), args);
}

// Passes the wrapper's class name along, so that if "Table" is registered with
// "ShowDataSourceUIPackage", the wrapper is made with type "Table_Origin". Any other class
// registered for this role gets the plain source type. NewSourceController follows the same
// pattern with its own wrapper name.
std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceUIPackage(const QString &sourceType)
{
    return MakeSourcePart(sourceType, QStringLiteral("SourceUIPackage"), QStringLiteral("ShowDataSourceUIPackage"),
                          GetOriginType(sourceType));
}

// The registry works with class names, so a wrong registration shows up only here, at run time,
// when the cast to the options base fails and raises.
std::unique_ptr<TSourceOptions> TConvertSessionObjectFactory::NewSourceOptions(const QString &sourceType)
{
    return As<TSourceOptions>(MakeSourcePart(sourceType, QStringLiteral("SourceOptions")));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceController(const QString &sourceType)
{
    return MakeSourcePart(sourceType, QStringLiteral("SourceController"), QStringLiteral("ShowDataSourceController"),
                          GetOriginType(sourceType));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceSetChoiceUIPackage(const QString &sourceType)
{
    return MakeSourcePart(sourceType, QStringLiteral("SourceSetChoiceUIPackage"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceSetChoiceOptions(const QString &sourceType)
{
    return MakeSourcePart(sourceType, QStringLiteral("SourceSetChoiceOptions"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceSetChoiceController(const QString &sourceType)
{
    return MakeSourcePart(sourceType, QStringLiteral("SourceSetChoiceController"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestUIPackage(const QString &destType)
{
    return MakeDestPart(destType, QStringLiteral("DestUIPackage"));
}

std::unique_ptr<TDestOptions> TConvertSessionObjectFactory::NewDestOptions(const QString &destType)
{
    return As<TDestOptions>(MakeDestPart(destType, QStringLiteral("DestOptions")));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestController(const QString &destType)
{
    return MakeDestPart(destType, QStringLiteral("DestController"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewFileExportUIPackage(const QString &destType)
{
    return MakeDestPart(destType, QStringLiteral("FileExportUIPackage"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewFileExportOptions(const QString &destType)
{
    return MakeDestPart(destType, QStringLiteral("FileExportOptions"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewFileExportController(const QString &destType)
{
    return MakeDestPart(destType, QStringLiteral("FileExportController"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestSetContainUIPackage(const QString &destType)
{
    return MakeDestPart(destType, QStringLiteral("DestSetContainUIPackage"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestSetContainOptions(const QString &destType)
{
    return MakeDestPart(destType, QStringLiteral("DestSetContainOptions"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestSetContainController(const QString &destType)
{
    return MakeDestPart(destType, QStringLiteral("DestSetContainController"));
}

// ---------------------------------------------------------------------------
// Parts by kind

void TConvertSessionObjectFactory::RaiseKindError(const QString &maker, const TConvertTypeOptions &options)
{
    // Declared as not returning, which is what lets the kind-based makers below end with this call
    // and no return statement. An override or replacement that could return would leave them
    // without a result.
    throw Exception(QStringLiteral("TConvertSessionObjectFactory.") + maker
                    + QStringLiteral(" Error ConvertTypeOptions: ") + options.GetText());
}

namespace {

TPartArgs TypeArgs(const QString &type, const QString &setType = QString())
{
    TPartArgs args;
    args.Type = type;
    args.SetType = setType;
    return args;
}

// Stores the address of the caller's options and copies nothing. The options must live at least
// until MakePart returns, and longer if the part made from them keeps the pointer.
TPartArgs OptionsArgs(const TConvertTypeOptions &options)
{
    TPartArgs args;
    args.Options = &options;
    return args;
}

} // namespace

// A one-to-one session shows the UI package registered for its source type. The other two kinds
// share one many-item package, which is given the item type derived from the set type, with
// SetType telling them apart.
std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceAreaUIPackage(const TConvertTypeOptions &options)
{
    if (options.Is1To1())
        return NewSourceUIPackage(options.SourceType);
    const QString itemType = SetTypeToItemType(options.SourceType);
    if (options.IsNTo1())
        return MakePart(QStringLiteral("NItemSourceSetUIPackage"), TypeArgs(itemType, SetTypeNTo1));
    if (options.IsNToN())
        return MakePart(QStringLiteral("NItemSourceSetUIPackage"), TypeArgs(itemType, SetTypeNToN));
    RaiseKindError(QStringLiteral("NewSourceAreaUIPackage"), options);
}

// Many-to-one is handled like one-to-one here, because both have a single destination; on the
// source side it goes with many-to-many. The other destination makers below group the kinds in the
// same way.
std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestAreaUIPackage(const TConvertTypeOptions &options)
{
    if (options.Is1To1() || options.IsNTo1())
        return NewDestUIPackage(options.DestType);
    if (options.IsNToN())
        return MakePart(QStringLiteral("NItemDestSetUIPackage"), TypeArgs(SetTypeToItemType(options.DestType)));
    RaiseKindError(QStringLiteral("NewDestAreaUIPackage"), options);
}

std::unique_ptr<TSourceSetOptions> TConvertSessionObjectFactory::NewSourceSetOptions(const TConvertTypeOptions &options)
{
    // These names are fixed and do not come from the source registry. The type travels in the
    // arguments instead, so "1ItemSourceSetOptions" needs a maker in order to learn which source
    // type it serves.
    if (options.Is1To1())
        return As<TSourceSetOptions>(MakePart(QStringLiteral("1ItemSourceSetOptions"), TypeArgs(options.SourceType)));
    const QString itemType = SetTypeToItemType(options.SourceType);
    if (options.IsNTo1())
        return As<TSourceSetOptions>(
            MakePart(QStringLiteral("NItemSourceSetOptions"), TypeArgs(itemType, SetTypeNTo1)));
    if (options.IsNToN())
        return As<TSourceSetOptions>(
            MakePart(QStringLiteral("NItemSourceSetOptions"), TypeArgs(itemType, SetTypeNToN)));
    RaiseKindError(QStringLiteral("NewSourceSetOptions"), options);
}

// No SetType is passed for the many-item destination: of the three kinds only many-to-many gets
// there, so there is nothing to tell apart.
std::unique_ptr<TDestSetOptions> TConvertSessionObjectFactory::NewDestSetOptions(const TConvertTypeOptions &options)
{
    if (options.Is1To1() || options.IsNTo1())
        return As<TDestSetOptions>(MakePart(QStringLiteral("1ItemDestSetOptions"), TypeArgs(options.DestType)));
    if (options.IsNToN())
        return As<TDestSetOptions>(
            MakePart(QStringLiteral("NItemDestSetOptions"), TypeArgs(SetTypeToItemType(options.DestType))));
    RaiseKindError(QStringLiteral("NewDestSetOptions"), options);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceSetController(const TConvertTypeOptions &options)
{
    if (options.Is1To1())
        return MakePart(QStringLiteral("1ItemSourceSetController"), TypeArgs(options.SourceType));
    const QString itemType = SetTypeToItemType(options.SourceType);
    if (options.IsNTo1())
        return MakePart(QStringLiteral("NItemSourceSetController"), TypeArgs(itemType, SetTypeNTo1));
    if (options.IsNToN())
        return MakePart(QStringLiteral("NItemSourceSetController"), TypeArgs(itemType, SetTypeNToN));
    RaiseKindError(QStringLiteral("NewSourceSetController"), options);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestSetController(const TConvertTypeOptions &options)
{
    if (options.Is1To1() || options.IsNTo1())
        return MakePart(QStringLiteral("1ItemDestSetController"), TypeArgs(options.DestType));
    if (options.IsNToN())
        return MakePart(QStringLiteral("NItemDestSetController"), TypeArgs(SetTypeToItemType(options.DestType)));
    RaiseKindError(QStringLiteral("NewDestSetController"), options);
}

// Execution differs only by whether there are several items, so both many-item kinds share a
// package. The part gets no arguments and has to learn about the session in some other way.
std::unique_ptr<TObject> TConvertSessionObjectFactory::NewExecuteUIPackage(const TConvertTypeOptions &options)
{
    if (options.Is1To1())
        return MakePart(QStringLiteral("ConvertExecuteUIPackage"));
    if (options.IsNTo1() || options.IsNToN())
        return MakePart(QStringLiteral("NItemConvertExecuteUIPackage"));
    RaiseKindError(QStringLiteral("NewExecuteUIPackage"), options);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewExcuteController(const TConvertTypeOptions &options)
{
    if (options.Is1To1())
        return MakePart(QStringLiteral("ConvertSessionExecuteController"));
    if (options.IsNTo1() || options.IsNToN())
        return MakePart(QStringLiteral("NItemConvertSessionExecuteController"));
    RaiseKindError(QStringLiteral("NewExcuteController"), options);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewItemMapUIPackage(const TConvertTypeOptions &options)
{
    if (options.Is1To1() || options.IsNTo1())
        return MakePart(QStringLiteral("NullItemMapUIPackage"));
    if (options.IsNToN())
        return MakePart(QStringLiteral("ItemMapUIPackage"));
    RaiseKindError(QStringLiteral("NewItemMapUIPackage"), options);
}

// With a single destination there are no item pairs to map, so both such kinds get the null
// controller, a real object that callers can use like the other one.
std::unique_ptr<TObject> TConvertSessionObjectFactory::NewItemMapController(const TConvertTypeOptions &options)
{
    if (options.Is1To1() || options.IsNTo1())
        return MakePart(QStringLiteral("NullItemMapController"));
    if (options.IsNToN())
        return MakePart(QStringLiteral("NToNItemMapController"), OptionsArgs(options));
    // Unlike the other makers by kind, this one does not raise for options of no known kind, so
    // callers have to test the result for null.
    return nullptr;
}

// Each of the three kinds has a class of its own here, including one-to-one and many-to-one, which
// elsewhere share a null item-map part. Every one of them receives the options.
std::unique_ptr<TItemMapOptions> TConvertSessionObjectFactory::NewItemMapOptions(const TConvertTypeOptions &options)
{
    if (options.Is1To1())
        return As<TItemMapOptions>(MakePart(QStringLiteral("1To1ItemMapOptions"), OptionsArgs(options)));
    if (options.IsNTo1())
        return As<TItemMapOptions>(MakePart(QStringLiteral("NTo1ItemMapOptions"), OptionsArgs(options)));
    if (options.IsNToN())
        return As<TItemMapOptions>(MakePart(QStringLiteral("NToNItemMapOptions"), OptionsArgs(options)));
    RaiseKindError(QStringLiteral("NewItemMapOptions"), options);
}

// Only many-to-many is tested. All other options, including those of no recognised kind, get the
// plain package without an error.
std::unique_ptr<TObject> TConvertSessionObjectFactory::NewConvertUIPackage(const TConvertTypeOptions &options)
{
    if (options.IsNToN())
        return MakePart(QStringLiteral("BatchConvertUIPackage"), OptionsArgs(options));
    return MakePart(QStringLiteral("ConvertUIPackage"), OptionsArgs(options));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewViewConfiguration(TConvertSession *session, TObject *uiPackage)
{
    // Both pointers are passed on without ownership, so the caller keeps the session and the UI
    // package alive for as long as the configuration uses them.
    TPartArgs args;
    args.Session = session;
    args.UIPackage = uiPackage;
    return MakePart(QStringLiteral("ConvertSessionViewConfiguration"), args);
}

// ---------------------------------------------------------------------------
// Parts by destination type

namespace {

// Compares the complete destination type by exact name. A new set type whose items are tables has
// to be added here, or NewFieldMapUIPackage will give it the field map page and
// NewFieldMapController will raise.
bool IsSetOfTables(const QString &destType)
{
    return destType == QLatin1String("MongoCollectionSet") || destType == QLatin1String("TableSet");
}

} // namespace

// Only the destination type "Table" has a grid preview; everything else, "TableSet" included, gets
// the plain package. NewPreviewController makes the same test, and the two must stay in step so
// that a page and its controller match.
std::unique_ptr<TObject> TConvertSessionObjectFactory::NewPreviewUIPackage(const TConvertTypeOptions &options)
{
    if (options.DestType == QLatin1String("Table"))
        return MakePart(QStringLiteral("GridPreviewUIPackage"));
    return MakePart(QStringLiteral("PartUIPackage"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewPreviewController(const TConvertTypeOptions &options)
{
    if (options.DestType == QLatin1String("Table"))
        return MakePart(QStringLiteral("GridPreviewController"));
    return MakePart(QStringLiteral("NullPreviewController"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewFieldMapUIPackage(const TConvertTypeOptions &options)
{
    if (IsSetOfTables(options.DestType))
        return MakePart(QStringLiteral("PartUIPackage"));
    return MakePart(QStringLiteral("FieldMapUIPackage"));
}

// Covers only the sets of tables, which have no field map of their own. For any other destination
// it raises, so a derived class has to override it to supply a real field map controller, while
// the matching UI package is already made above.
std::unique_ptr<TObject> TConvertSessionObjectFactory::NewFieldMapController(const TConvertTypeOptions &options)
{
    if (IsSetOfTables(options.DestType))
        return MakePart(QStringLiteral("NullFieldMapController"));
    throw Exception(QStringLiteral("TConvertSessionObjectFactory.NewFieldMapController Error ConvertTypeOptions: ")
                    + options.GetText());
}

// The item type only selects the variant of the page: for "Summary" the test is for exactly
// "Table", for "Convert" it is whether the type is a set. Any other page name raises, so a derived
// class that adds pages handles those first and passes the rest on to this one.
std::unique_ptr<QObject> TConvertSessionObjectFactory::NewDialog(const QString &itemType, const QString &pageName)
{
    if (pageName == QLatin1String("Summary"))
        return MakeForm(itemType == QLatin1String("Table") ? QStringLiteral("PreviewSummaryDlg")
                                                           : QStringLiteral("SimpleSummaryDlg"));
    if (pageName == QLatin1String("Convert"))
        return MakeForm(IsSetType(itemType) ? QStringLiteral("OutputAllDlg") : QStringLiteral("OutputDlg"));
    throw Exception(QStringLiteral("Error ItemType/DlgType: ") + itemType + QLatin1Char('/') + pageName);
}
