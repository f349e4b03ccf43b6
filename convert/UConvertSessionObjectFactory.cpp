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

QHash<QString, TConvertSessionObjectFactory::TPartMaker> &PartMakers()
{
    static QHash<QString, TConvertSessionObjectFactory::TPartMaker> makers;
    return makers;
}

TConvertSessionObjectFactory *&PublishedFactory()
{
    static TConvertSessionObjectFactory *factory = nullptr;
    return factory;
}

// A session file is a few kilobytes of text; anything this large is not one,
// and reading it whole would only eat the memory.
constexpr qint64 MaxSessionFileSize = 64 * 1024 * 1024;

const QString SetTypeNTo1 = QStringLiteral("SetTypeNTo1");
const QString SetTypeNToN = QStringLiteral("SetTypeNToN");

} // namespace

// ---------------------------------------------------------------------------
// Process-wide factory

TConvertSessionObjectFactory *SessionObjectFactory()
{
    if (PublishedFactory())
        return PublishedFactory();
    return dynamic_cast<TConvertSessionObjectFactory *>(TConvertApp::PublishedSessionObjectFactory());
}

void SetSessionObjectFactory(TConvertSessionObjectFactory *Factory)
{
    PublishedFactory() = Factory;
}

TConvertSessionObjectFactory &RequireSessionObjectFactory()
{
    TConvertSessionObjectFactory *factory = SessionObjectFactory();
    if (!factory)
        throw Exception(QStringLiteral("No session object factory"));
    return *factory;
}

// ---------------------------------------------------------------------------
// Part makers

void TConvertSessionObjectFactory::RegisterPartMaker(const QString &ShortName, TPartMaker Maker)
{
    PartMakers().insert(ShortName, std::move(Maker));
}

void TConvertSessionObjectFactory::UnregisterPartMaker(const QString &ShortName)
{
    PartMakers().remove(ShortName);
}

bool TConvertSessionObjectFactory::HasPartMaker(const QString &ShortName)
{
    return PartMakers().contains(ShortName);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::MakePart(const QString &ShortName, const TPartArgs &Args)
{
    const auto it = PartMakers().constFind(ShortName);
    if (it != PartMakers().cend())
        return it.value()(Args);
    return TRttiUtil::CreateObject(GetQualifiedClassName(ShortName));
}

std::unique_ptr<QObject> TConvertSessionObjectFactory::MakeForm(const QString &ShortName)
{
    return std::unique_ptr<QObject>(TRttiUtil::CreateComponent(GetQualifiedClassName(ShortName), nullptr));
}

// ---------------------------------------------------------------------------
// Construction

TConvertSessionObjectFactory::TConvertSessionObjectFactory() = default;

TConvertSessionObjectFactory::~TConvertSessionObjectFactory()
{
    if (PublishedFactory() == this)
        PublishedFactory() = nullptr;
    if (ItemOptionsFactory() == this)
        SetItemOptionsFactory(nullptr);
}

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

void TConvertSessionObjectFactory::RegisterSessionExtension(const QString &Ext, const QString &ConvertType)
{
    if (!FExtensions)
        FExtensions = std::make_unique<TStringList>();
    FExtensions->SetValues(Ext, ConvertType);
}

void TConvertSessionObjectFactory::RegisterSessionFileSetting(const QString &ConvertType,
                                                              const TSessionFileSetting &Setting)
{
    FSessionFileSettings.insert(ConvertType, Setting);
}

QStringList TConvertSessionObjectFactory::SessionExtensions() const
{
    QStringList exts;
    if (FExtensions) {
        for (int i = 0; i < FExtensions->Count(); ++i)
            exts.append(FExtensions->Names(i));
    }
    return exts;
}

QString TConvertSessionObjectFactory::GetConvertTypeOfExt(const QString &Ext) const
{
    // Exact: ".ULD" is not ".uld" (a file system that tells them apart may
    // hold both, and only the registered spelling is a session file).
    if (FExtensions) {
        for (int i = 0; i < FExtensions->Count(); ++i) {
            if (FExtensions->Names(i) == Ext)
                return FExtensions->ValueFromIndex(i);
        }
    }
    return QString();
}

bool TConvertSessionObjectFactory::IsSessionFile(const QString &FileName) const
{
    const QString ext = ExtractFileExt(FileName);
    return !ext.isEmpty() && SessionExtensions().contains(ext);
}

TSessionFileSetting TConvertSessionObjectFactory::GetSessionFileSetting(const QString &ConvertType) const
{
    return FSessionFileSettings.value(ConvertType);
}

// ---------------------------------------------------------------------------
// Registries

void TConvertSessionObjectFactory::Register(TRegistry &Registry, const QString &Type, const QString &Role,
                                            const QString &Name)
{
    std::shared_ptr<TStringList> &lines = Registry[Role];
    if (!lines)
        lines = std::make_shared<TStringList>();
    lines->SetValues(Type, Name);
}

void TConvertSessionObjectFactory::RegisterSource(const QString &Type, const QString &Role,
                                                  const QString &ShortClassName)
{
    Register(FSourceRegistry, Type, Role, ShortClassName);
}

void TConvertSessionObjectFactory::RegisterDest(const QString &Type, const QString &Role,
                                                const QString &ShortClassName)
{
    Register(FDestRegistry, Type, Role, ShortClassName);
}

QString TConvertSessionObjectFactory::TypeClass(const TRegistry &Registry, const QString &Type,
                                                const QString &Role, const QString &Operation,
                                                const QString &Side) const
{
    QString type = Type;
    // Delimited text kinds share the text file parts.
    if (type == QLatin1String("Csv") || type == QLatin1String("Tsv"))
        type = QStringLiteral("Txt");
    const QString what = QStringLiteral(" Error ") + Side + QStringLiteral("Type/ClassType: ") + type
                         + QLatin1Char('/') + Role;
    const auto it = Registry.constFind(Role);
    if (it == Registry.cend())
        throw Exception(QStringLiteral("TConvertSessionObjectFactory.") + Operation + QStringLiteral(" TryGetValue False")
                        + what);
    const QString name = it.value()->Values(type);
    if (name.isEmpty())
        throw Exception(QStringLiteral("TConvertSessionObjectFactory.") + Operation + QStringLiteral(" Result Empty")
                        + what);
    return name;
}

QString TConvertSessionObjectFactory::GetSourceTypeClass(const QString &Type, const QString &Role) const
{
    return TypeClass(FSourceRegistry, Type, Role, QStringLiteral("GetSourceTypeClass"), QStringLiteral("Source"));
}

QString TConvertSessionObjectFactory::GetDestTypeClass(const QString &Type, const QString &Role) const
{
    return TypeClass(FDestRegistry, Type, Role, QStringLiteral("GetDestTypeClass"), QStringLiteral("Dest"));
}

QString TConvertSessionObjectFactory::GetQualifiedClassName(const QString &ShortName)
{
    return QStringLiteral("U") + ShortName + QStringLiteral(".T") + ShortName;
}

QString TConvertSessionObjectFactory::GetOriginType(const QString &Type)
{
    return Type + QStringLiteral("_Origin");
}

bool TConvertSessionObjectFactory::IsFileType(const QString &Type)
{
    static const QStringList fileTypes = {QStringLiteral("Txt"),   QStringLiteral("Csv"), QStringLiteral("Tsv"),
                                          QStringLiteral("Ini"),   QStringLiteral("Excel"),
                                          QStringLiteral("Xml"),   QStringLiteral("Json"),
                                          QStringLiteral("Rdf")};
    return fileTypes.contains(Type);
}

QString TConvertSessionObjectFactory::GetItemsWord(const QString &SetType)
{
    return ItemsWordOfSetType(SetType);
}

// ---------------------------------------------------------------------------
// Sessions, executors, outputers

std::unique_ptr<TConvertSession> TConvertSessionObjectFactory::NewSession(std::unique_ptr<TConvertTypeOptions> Options)
{
    const TSessionFileSetting setting = GetSessionFileSetting(Options->ConvertType);
    auto session = std::make_unique<TConvertSession>(std::move(Options), this);
    session->Setup(setting);
    return session;
}

void TConvertSessionObjectFactory::CheckSessionFile(const QString &FileName, bool Contents) const
{
    const QFileInfo info(FileName);
    if (info.isDir())
        throw Exception(QStringLiteral("session file: ") + FileName + QStringLiteral(" is a folder, not a file."));
    if (!info.exists())
        throw Exception(QStringLiteral("session file: ") + FileName + QStringLiteral(" not exists."));
    // Checked before anything reads it: a device or a FIFO never ends.
    if (!info.isFile())
        throw Exception(QStringLiteral("session file: ") + FileName
                        + QStringLiteral(" is not a regular file (a device, a FIFO or a socket)."));
    if (info.size() > MaxSessionFileSize)
        throw Exception(QStringLiteral("session file: ") + FileName + QStringLiteral(" is larger than 64 MB (")
                        + QString::number(info.size()) + QStringLiteral(" bytes), too large for a session file."));
    CheckSessionText(FileName);
    if (!Contents || FSessionFileSettings.isEmpty())
        return;

    QStringList convertTypes = FSessionFileSettings.keys();
    convertTypes.sort();
    QStringList sourceTypes;
    QStringList destTypes;
    for (const QString &type : convertTypes) {
        const QString source = TextBefore(type, QStringLiteral("To"));
        const QString dest = TextAfter(type, QStringLiteral("To"));
        if (!sourceTypes.contains(source))
            sourceTypes.append(source);
        if (!destTypes.contains(dest))
            destTypes.append(dest);
    }
    QString convertType;
    const QString sniffed = TConvertTypeOptions::SniffSection(FileName);
    if (!sniffed.isEmpty()) {
        const TMyIniFile ini(ExpandFileName(FileName));
        const auto check = [&](const QString &key, const QStringList &accepted) {
            const QString value = ini.ReadString(sniffed, key, QString());
            if (!value.isEmpty() && !accepted.contains(value))
                RaiseUnknownStoredValue(FileName, sniffed, key, value, accepted);
            return value;
        };
        convertType = check(QStringLiteral("ConvertType"), convertTypes);
        const QString sourceType = check(QStringLiteral("SourceType"), sourceTypes);
        const QString destType = check(QStringLiteral("DestType"), destTypes);
        // The three keys must tell one copy: a similar-tables session whose
        // DestType says "TableSet" would make new tables instead of loading
        // its one target. An empty ConvertType is the extension's.
        const QString told = convertType.isEmpty() ? GetConvertTypeOfExt(ExtractFileExt(FileName)) : convertType;
        const auto agree = [&](const QString &key, const QString &value, const QString &expected) {
            if (!value.isEmpty() && !told.isEmpty() && value != expected)
                RaiseBadStoredValue(FileName, sniffed, key, value,
                                    QStringLiteral("is none of the values the convert type \"") + told
                                        + QStringLiteral("\" accepts: \"") + expected + QLatin1Char('"'));
        };
        agree(QStringLiteral("SourceType"), sourceType, TextBefore(told, QStringLiteral("To")));
        agree(QStringLiteral("DestType"), destType, TextAfter(told, QStringLiteral("To")));
    }
    if (convertType.isEmpty())
        convertType = GetConvertTypeOfExt(ExtractFileExt(FileName));
    if (!FSessionFileSettings.contains(convertType))
        return;
    QString section = GetSessionFileSetting(convertType).SectionName;
    if (section.isEmpty())
        section = QStringLiteral("Convert");
    // A file without any section header is an old form that loads by its
    // extension with the models' defaults; only a file whose sections miss
    // the settings section is not a session file of this kind.
    const QStringList sections = TMyIniFile(ExpandFileName(FileName)).ReadSections();
    if (sections.isEmpty())
        return;
    for (const QString &name : sections)
        if (SameText(name, section))
            return;
    throw Exception(QStringLiteral("The session file \"") + FileName + QStringLiteral("\" has no [") + section
                    + QStringLiteral("] section, which holds the session's settings."));
}

QString TConvertSessionObjectFactory::StoredConvertType(const QString &FileName, const QString &ExtType)
{
    // The file's own convert type when it names one without the source or
    // destination type (those follow from it), else the extension's.
    const QString sniffed = TConvertTypeOptions::SniffSection(FileName);
    if (sniffed.isEmpty())
        return ExtType;
    const QString stored = TMyIniFile(ExpandFileName(FileName)).ReadString(sniffed, QStringLiteral("ConvertType"), QString());
    return stored.isEmpty() ? ExtType : stored;
}

void TConvertSessionObjectFactory::CheckSessionText(const QString &FileName)
{
    const TMyIniFile ini(ExpandFileName(FileName));
    const QStringList sections = ini.ReadSections();
    if (sections.isEmpty() && Trim(ReadTextFile(FileName)).isEmpty())
        throw Exception(QStringLiteral("The session file \"") + FileName
                        + QStringLiteral("\" is empty: it holds no settings and no logon."));
    // A NUL would cut a path or a name where the program hands it on (a
    // file written under the first part of its name).
    for (const QString &section : sections)
        for (const QString &key : ini.ReadSection(section))
            if (ini.ReadRawString(section, key, QString()).contains(QChar(0)))
                throw Exception(QStringLiteral("The session file \"") + FileName + QStringLiteral("\" holds a NUL "
                                "character in [") + section + QStringLiteral("] ") + key
                                + QStringLiteral(", which no value may hold."));
}

std::unique_ptr<TTaskSession> TConvertSessionObjectFactory::LoadSession(const QString &FileName)
{
    CheckSessionFile(FileName);
    std::unique_ptr<TConvertTypeOptions> options = TConvertTypeOptions::CreateFromSessionFile(FileName);
    // An empty ConvertType is the extension's, before the session is made
    // for it: a session made for no convert type reads no section at all.
    const QString extType = GetConvertTypeOfExt(ExtractFileExt(FileName));
    if (!options)
        options = TConvertTypeOptions::CreateFromConvertType(StoredConvertType(FileName, extType));
    else if (options->ConvertType.isEmpty())
        options->ConvertType = extType;
    if (options->DestType == QLatin1String("SelectFile"))
        options->DestType = TConvertTypeOptions::GetUnloadDestType(FileName);
    else if (options->DestType == QLatin1String("SelectFileSet"))
        options->DestType = TConvertTypeOptions::GetUnloadDestType(FileName) + QStringLiteral("Set");
    std::unique_ptr<TConvertSession> session = NewSession(std::move(options));
    session->LoadFromFile(FileName);
    return session;
}

std::unique_ptr<TSessionExecutor> TConvertSessionObjectFactory::NewExecutor(const QString &)
{
    return std::make_unique<TConvertSessionExecutor>();
}

std::unique_ptr<TOutputer> TConvertSessionObjectFactory::NewOutputer(const QString &, const QString &LogFileName)
{
    auto outputer = std::make_unique<TLogConvertOutputer>();
    outputer->SetFileName(LogFileName);
    return outputer;
}

// ---------------------------------------------------------------------------
// Parts by registered role

std::unique_ptr<TObject> TConvertSessionObjectFactory::MakeSourcePart(const QString &Type, const QString &Role,
                                                                      const QString &DirectName,
                                                                      const QString &DirectType)
{
    const QString name = GetSourceTypeClass(Type, Role);
    TPartArgs args;
    args.Type = Type;
    // The data-view wrapper of a source page is made for the real part of the
    // type, which is registered under the type + "_Origin".
    if (!DirectName.isEmpty() && name == DirectName)
        args.Type = DirectType;
    return MakePart(name, args);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::MakeDestPart(const QString &Type, const QString &Role)
{
    TPartArgs args;
    args.Type = Type;
    return MakePart(GetDestTypeClass(Type, Role), args);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceUIPackage(const QString &SourceType)
{
    return MakeSourcePart(SourceType, QStringLiteral("SourceUIPackage"), QStringLiteral("ShowDataSourceUIPackage"),
                          GetOriginType(SourceType));
}

std::unique_ptr<TSourceOptions> TConvertSessionObjectFactory::NewSourceOptions(const QString &SourceType)
{
    return As<TSourceOptions>(MakeSourcePart(SourceType, QStringLiteral("SourceOptions")));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceController(const QString &SourceType)
{
    return MakeSourcePart(SourceType, QStringLiteral("SourceController"), QStringLiteral("ShowDataSourceController"),
                          GetOriginType(SourceType));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceSetChoiceUIPackage(const QString &SourceType)
{
    return MakeSourcePart(SourceType, QStringLiteral("SourceSetChoiceUIPackage"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceSetChoiceOptions(const QString &SourceType)
{
    return MakeSourcePart(SourceType, QStringLiteral("SourceSetChoiceOptions"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceSetChoiceController(const QString &SourceType)
{
    return MakeSourcePart(SourceType, QStringLiteral("SourceSetChoiceController"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestUIPackage(const QString &DestType)
{
    return MakeDestPart(DestType, QStringLiteral("DestUIPackage"));
}

std::unique_ptr<TDestOptions> TConvertSessionObjectFactory::NewDestOptions(const QString &DestType)
{
    return As<TDestOptions>(MakeDestPart(DestType, QStringLiteral("DestOptions")));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestController(const QString &DestType)
{
    return MakeDestPart(DestType, QStringLiteral("DestController"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewFileExportUIPackage(const QString &DestType)
{
    return MakeDestPart(DestType, QStringLiteral("FileExportUIPackage"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewFileExportOptions(const QString &DestType)
{
    return MakeDestPart(DestType, QStringLiteral("FileExportOptions"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewFileExportController(const QString &DestType)
{
    return MakeDestPart(DestType, QStringLiteral("FileExportController"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestSetContainUIPackage(const QString &DestType)
{
    return MakeDestPart(DestType, QStringLiteral("DestSetContainUIPackage"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestSetContainOptions(const QString &DestType)
{
    return MakeDestPart(DestType, QStringLiteral("DestSetContainOptions"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestSetContainController(const QString &DestType)
{
    return MakeDestPart(DestType, QStringLiteral("DestSetContainController"));
}

// ---------------------------------------------------------------------------
// Parts by kind

void TConvertSessionObjectFactory::RaiseKindError(const QString &Maker, const TConvertTypeOptions &Options)
{
    throw Exception(QStringLiteral("TConvertSessionObjectFactory.") + Maker
                    + QStringLiteral(" Error ConvertTypeOptions: ") + Options.GetText());
}

namespace {

TPartArgs TypeArgs(const QString &Type, const QString &SetType = QString())
{
    TPartArgs args;
    args.Type = Type;
    args.SetType = SetType;
    return args;
}

TPartArgs OptionsArgs(const TConvertTypeOptions &Options)
{
    TPartArgs args;
    args.Options = &Options;
    return args;
}

} // namespace

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceAreaUIPackage(const TConvertTypeOptions &Options)
{
    if (Options.Is1To1())
        return NewSourceUIPackage(Options.SourceType);
    const QString itemType = SetTypeToItemType(Options.SourceType);
    if (Options.IsNTo1())
        return MakePart(QStringLiteral("NItemSourceSetUIPackage"), TypeArgs(itemType, SetTypeNTo1));
    if (Options.IsNToN())
        return MakePart(QStringLiteral("NItemSourceSetUIPackage"), TypeArgs(itemType, SetTypeNToN));
    RaiseKindError(QStringLiteral("NewSourceAreaUIPackage"), Options);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestAreaUIPackage(const TConvertTypeOptions &Options)
{
    if (Options.Is1To1() || Options.IsNTo1())
        return NewDestUIPackage(Options.DestType);
    if (Options.IsNToN())
        return MakePart(QStringLiteral("NItemDestSetUIPackage"), TypeArgs(SetTypeToItemType(Options.DestType)));
    RaiseKindError(QStringLiteral("NewDestAreaUIPackage"), Options);
}

std::unique_ptr<TSourceSetOptions> TConvertSessionObjectFactory::NewSourceSetOptions(const TConvertTypeOptions &Options)
{
    if (Options.Is1To1())
        return As<TSourceSetOptions>(MakePart(QStringLiteral("1ItemSourceSetOptions"), TypeArgs(Options.SourceType)));
    const QString itemType = SetTypeToItemType(Options.SourceType);
    if (Options.IsNTo1())
        return As<TSourceSetOptions>(
            MakePart(QStringLiteral("NItemSourceSetOptions"), TypeArgs(itemType, SetTypeNTo1)));
    if (Options.IsNToN())
        return As<TSourceSetOptions>(
            MakePart(QStringLiteral("NItemSourceSetOptions"), TypeArgs(itemType, SetTypeNToN)));
    RaiseKindError(QStringLiteral("NewSourceSetOptions"), Options);
}

std::unique_ptr<TDestSetOptions> TConvertSessionObjectFactory::NewDestSetOptions(const TConvertTypeOptions &Options)
{
    if (Options.Is1To1() || Options.IsNTo1())
        return As<TDestSetOptions>(MakePart(QStringLiteral("1ItemDestSetOptions"), TypeArgs(Options.DestType)));
    if (Options.IsNToN())
        return As<TDestSetOptions>(
            MakePart(QStringLiteral("NItemDestSetOptions"), TypeArgs(SetTypeToItemType(Options.DestType))));
    RaiseKindError(QStringLiteral("NewDestSetOptions"), Options);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewSourceSetController(const TConvertTypeOptions &Options)
{
    if (Options.Is1To1())
        return MakePart(QStringLiteral("1ItemSourceSetController"), TypeArgs(Options.SourceType));
    const QString itemType = SetTypeToItemType(Options.SourceType);
    if (Options.IsNTo1())
        return MakePart(QStringLiteral("NItemSourceSetController"), TypeArgs(itemType, SetTypeNTo1));
    if (Options.IsNToN())
        return MakePart(QStringLiteral("NItemSourceSetController"), TypeArgs(itemType, SetTypeNToN));
    RaiseKindError(QStringLiteral("NewSourceSetController"), Options);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewDestSetController(const TConvertTypeOptions &Options)
{
    if (Options.Is1To1() || Options.IsNTo1())
        return MakePart(QStringLiteral("1ItemDestSetController"), TypeArgs(Options.DestType));
    if (Options.IsNToN())
        return MakePart(QStringLiteral("NItemDestSetController"), TypeArgs(SetTypeToItemType(Options.DestType)));
    RaiseKindError(QStringLiteral("NewDestSetController"), Options);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewExecuteUIPackage(const TConvertTypeOptions &Options)
{
    if (Options.Is1To1())
        return MakePart(QStringLiteral("ConvertExecuteUIPackage"));
    if (Options.IsNTo1() || Options.IsNToN())
        return MakePart(QStringLiteral("NItemConvertExecuteUIPackage"));
    RaiseKindError(QStringLiteral("NewExecuteUIPackage"), Options);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewExcuteController(const TConvertTypeOptions &Options)
{
    if (Options.Is1To1())
        return MakePart(QStringLiteral("ConvertSessionExecuteController"));
    if (Options.IsNTo1() || Options.IsNToN())
        return MakePart(QStringLiteral("NItemConvertSessionExecuteController"));
    RaiseKindError(QStringLiteral("NewExcuteController"), Options);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewItemMapUIPackage(const TConvertTypeOptions &Options)
{
    if (Options.Is1To1() || Options.IsNTo1())
        return MakePart(QStringLiteral("NullItemMapUIPackage"));
    if (Options.IsNToN())
        return MakePart(QStringLiteral("ItemMapUIPackage"));
    RaiseKindError(QStringLiteral("NewItemMapUIPackage"), Options);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewItemMapController(const TConvertTypeOptions &Options)
{
    if (Options.Is1To1() || Options.IsNTo1())
        return MakePart(QStringLiteral("NullItemMapController"));
    if (Options.IsNToN())
        return MakePart(QStringLiteral("NToNItemMapController"), OptionsArgs(Options));
    return nullptr;
}

std::unique_ptr<TItemMapOptions> TConvertSessionObjectFactory::NewItemMapOptions(const TConvertTypeOptions &Options)
{
    if (Options.Is1To1())
        return As<TItemMapOptions>(MakePart(QStringLiteral("1To1ItemMapOptions"), OptionsArgs(Options)));
    if (Options.IsNTo1())
        return As<TItemMapOptions>(MakePart(QStringLiteral("NTo1ItemMapOptions"), OptionsArgs(Options)));
    if (Options.IsNToN())
        return As<TItemMapOptions>(MakePart(QStringLiteral("NToNItemMapOptions"), OptionsArgs(Options)));
    RaiseKindError(QStringLiteral("NewItemMapOptions"), Options);
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewConvertUIPackage(const TConvertTypeOptions &Options)
{
    if (Options.IsNToN())
        return MakePart(QStringLiteral("BatchConvertUIPackage"), OptionsArgs(Options));
    return MakePart(QStringLiteral("ConvertUIPackage"), OptionsArgs(Options));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewViewConfiguration(TConvertSession *Session, TObject *UIPackage)
{
    TPartArgs args;
    args.Session = Session;
    args.UIPackage = UIPackage;
    return MakePart(QStringLiteral("ConvertSessionViewConfiguration"), args);
}

// ---------------------------------------------------------------------------
// Parts by destination type

namespace {

bool IsSetOfTables(const QString &DestType)
{
    return DestType == QLatin1String("MongoCollectionSet") || DestType == QLatin1String("TableSet");
}

} // namespace

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewPreviewUIPackage(const TConvertTypeOptions &Options)
{
    if (Options.DestType == QLatin1String("Table"))
        return MakePart(QStringLiteral("GridPreviewUIPackage"));
    return MakePart(QStringLiteral("PartUIPackage"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewPreviewController(const TConvertTypeOptions &Options)
{
    if (Options.DestType == QLatin1String("Table"))
        return MakePart(QStringLiteral("GridPreviewController"));
    return MakePart(QStringLiteral("NullPreviewController"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewFieldMapUIPackage(const TConvertTypeOptions &Options)
{
    if (IsSetOfTables(Options.DestType))
        return MakePart(QStringLiteral("PartUIPackage"));
    return MakePart(QStringLiteral("FieldMapUIPackage"));
}

std::unique_ptr<TObject> TConvertSessionObjectFactory::NewFieldMapController(const TConvertTypeOptions &Options)
{
    if (IsSetOfTables(Options.DestType))
        return MakePart(QStringLiteral("NullFieldMapController"));
    throw Exception(QStringLiteral("TConvertSessionObjectFactory.NewFieldMapController Error ConvertTypeOptions: ")
                    + Options.GetText());
}

std::unique_ptr<QObject> TConvertSessionObjectFactory::NewDialog(const QString &ItemType, const QString &PageName)
{
    if (PageName == QLatin1String("Summary"))
        return MakeForm(ItemType == QLatin1String("Table") ? QStringLiteral("PreviewSummaryDlg")
                                                           : QStringLiteral("SimpleSummaryDlg"));
    if (PageName == QLatin1String("Convert"))
        return MakeForm(IsSetType(ItemType) ? QStringLiteral("OutputAllDlg") : QStringLiteral("OutputDlg"));
    throw Exception(QStringLiteral("Error ItemType/DlgType: ") + ItemType + QLatin1Char('/') + PageName);
}
