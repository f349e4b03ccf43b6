// The maker of every part of a session: sessions and their option models,
// user-interface packages, controllers, page forms, executors and outputers.
// Parts that differ per source or destination type are looked up in a
// registry (role and type give a short class name N); parts that differ per
// convert type are chosen by its kind (one-to-one, many-to-one, many-to-many).
//
// A part named N is the class "T" + N of the unit "U" + N. It is made by the
// part maker registered under N when there is one (parts whose constructor
// takes the type or the convert-type options), else by the class registry
// under "U" + N + ".T" + N. The wizard layer registers its parts in its own
// init function; until a part is registered, asking for it raises the class
// registry's "Can not find class type: " error.
//
// The product derives from this class, fills the Register... slots and calls
// Init() right after construction (a constructor cannot call the overrides).
#pragma once

#include "convert/UItemOptionsFactory.h"
#include "convert/USessionFileSetting.h"
#include "convert/USessionObjectFactory.h"
#include "foundation/URttiUtil.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class QObject;
class TConvertSession;
class TConvertTypeOptions;
class TDestOptions;
class TDestSetOptions;
class TItemMapOptions;
class TSourceOptions;
class TSourceSetOptions;
class TStringList;

// What a part's constructor may take: the type it serves, the set type of a
// many-item part, the convert-type options, or the session and UI package of a
// view configuration. Each maker reads what its class needs.
struct TPartArgs
{
    QString Type;
    QString SetType;
    const TConvertTypeOptions *Options = nullptr;
    TConvertSession *Session = nullptr;
    TObject *UIPackage = nullptr;
};

class TConvertSessionObjectFactory : public TSessionObjectFactory, public TItemOptionsFactory
{
public:
    using TPartMaker = std::function<std::unique_ptr<TObject>(const TPartArgs &)>;

    TConvertSessionObjectFactory();
    ~TConvertSessionObjectFactory() override;

    // Fills the tables through the Register... slots, in this order:
    // extensions, session-file settings, form classes, part classes; then
    // publishes the factory process-wide (it takes itself off when it goes).
    void Init();

    // --- Part makers (process-wide, registered by the layers that own the parts)
    static void RegisterPartMaker(const QString &shortName, TPartMaker maker);
    static void UnregisterPartMaker(const QString &shortName);
    static bool HasPartMaker(const QString &shortName);
    // Makers of the two common shapes: T made without arguments, and T made
    // for the type it serves (TPartArgs::Type).
    template <class T>
    static void RegisterPlainPart(const QString &shortName)
    {
        RegisterPartMaker(shortName, [](const TPartArgs &) { return std::make_unique<T>(); });
    }
    template <class T>
    static void RegisterTypedPart(const QString &shortName)
    {
        RegisterPartMaker(shortName, [](const TPartArgs &args) { return std::make_unique<T>(args.Type); });
    }
    // The part N: its maker, else the class registry's "U" + N + ".T" + N.
    static std::unique_ptr<TObject> MakePart(const QString &shortName, const TPartArgs &args = TPartArgs());
    // The checked cast of a made part to the base its caller needs; a part of
    // another class raises "Cast Error: TObject to <T>, Real type: <class>".
    template <class T>
    static std::unique_ptr<T> As(std::unique_ptr<TObject> part);

    // --- TSessionObjectFactory
    // The file's extension, with its point and compared exactly, is registered.
    bool IsSessionFile(const QString &fileName) const override;
    // The session of the file's convert type (sniffed section, else the
    // extension), loaded from the file.
    std::unique_ptr<TTaskSession> LoadSession(const QString &fileName) override;
    // The ConvertType the file stores, else the extension's.
    static QString StoredConvertType(const QString &fileName, const QString &extType);
    // Raises, saying what is wrong, when the file cannot hold a session:
    // missing or a folder; with Contents also a convert, source or
    // destination type that is not registered or that does not go with the
    // others, or no section of its kind (a factory without registered session
    // kinds checks only the file itself).
    void CheckSessionFile(const QString &fileName, bool contents = true) const;
    // Raises for a file that holds nothing, a section or a key given twice,
    // or a value holding a NUL.
    static void CheckSessionText(const QString &fileName);
    std::unique_ptr<TSessionExecutor> NewExecutor(const QString &fileName) override;
    // A log-only outputer writing into the log file.
    std::unique_ptr<TOutputer> NewOutputer(const QString &fileName, const QString &logFileName) override;

    // --- Registries
    void RegisterSource(const QString &type, const QString &role, const QString &shortClassName);
    void RegisterDest(const QString &type, const QString &role, const QString &shortClassName);
    QString GetSourceTypeClass(const QString &type, const QString &role) const;
    QString GetDestTypeClass(const QString &type, const QString &role) const;
    static QString GetQualifiedClassName(const QString &shortName);
    static QString GetOriginType(const QString &type);
    TSessionFileSetting GetSessionFileSetting(const QString &convertType) const;
    QString GetConvertTypeOfExt(const QString &ext) const;
    static bool IsFileType(const QString &type);
    static QString GetItemsWord(const QString &setType);
    // The registered extensions (".uld" ...) in registration order.
    QStringList SessionExtensions() const;
    // The convert types of the registered session kinds, sorted.
    QStringList RegisteredConvertTypes() const;

    // --- Sessions
    // A session for the options (taken over), set up with the kind's settings.
    std::unique_ptr<TConvertSession> NewSession(std::unique_ptr<TConvertTypeOptions> options);

    // --- Parts by registered role (argument: the source or destination type)
    std::unique_ptr<TObject> NewSourceUIPackage(const QString &sourceType);
    std::unique_ptr<TSourceOptions> NewSourceOptions(const QString &sourceType) override;
    std::unique_ptr<TObject> NewSourceController(const QString &sourceType);
    std::unique_ptr<TObject> NewSourceSetChoiceUIPackage(const QString &sourceType);
    std::unique_ptr<TObject> NewSourceSetChoiceOptions(const QString &sourceType);
    std::unique_ptr<TObject> NewSourceSetChoiceController(const QString &sourceType);
    std::unique_ptr<TObject> NewDestUIPackage(const QString &destType);
    std::unique_ptr<TDestOptions> NewDestOptions(const QString &destType) override;
    std::unique_ptr<TObject> NewDestController(const QString &destType);
    std::unique_ptr<TObject> NewFileExportUIPackage(const QString &destType);
    std::unique_ptr<TObject> NewFileExportOptions(const QString &destType);
    std::unique_ptr<TObject> NewFileExportController(const QString &destType);
    std::unique_ptr<TObject> NewDestSetContainUIPackage(const QString &destType);
    std::unique_ptr<TObject> NewDestSetContainOptions(const QString &destType);
    std::unique_ptr<TObject> NewDestSetContainController(const QString &destType);

    // --- Parts by the convert type's kind
    std::unique_ptr<TObject> NewSourceAreaUIPackage(const TConvertTypeOptions &options);
    std::unique_ptr<TObject> NewDestAreaUIPackage(const TConvertTypeOptions &options);
    std::unique_ptr<TSourceSetOptions> NewSourceSetOptions(const TConvertTypeOptions &options);
    std::unique_ptr<TDestSetOptions> NewDestSetOptions(const TConvertTypeOptions &options);
    std::unique_ptr<TObject> NewSourceSetController(const TConvertTypeOptions &options);
    std::unique_ptr<TObject> NewDestSetController(const TConvertTypeOptions &options);
    std::unique_ptr<TObject> NewExecuteUIPackage(const TConvertTypeOptions &options);
    std::unique_ptr<TObject> NewExcuteController(const TConvertTypeOptions &options);
    std::unique_ptr<TObject> NewItemMapUIPackage(const TConvertTypeOptions &options);
    // Null for a kind that has no item-map controller.
    std::unique_ptr<TObject> NewItemMapController(const TConvertTypeOptions &options);
    std::unique_ptr<TItemMapOptions> NewItemMapOptions(const TConvertTypeOptions &options);
    std::unique_ptr<TObject> NewConvertUIPackage(const TConvertTypeOptions &options);
    std::unique_ptr<TObject> NewViewConfiguration(TConvertSession *session, TObject *uiPackage);

    // --- Parts by destination type
    std::unique_ptr<TObject> NewPreviewUIPackage(const TConvertTypeOptions &options);
    std::unique_ptr<TObject> NewPreviewController(const TConvertTypeOptions &options);
    std::unique_ptr<TObject> NewFieldMapUIPackage(const TConvertTypeOptions &options);
    virtual std::unique_ptr<TObject> NewFieldMapController(const TConvertTypeOptions &options);

    // A page form, made without an owner (the caller owns it).
    virtual std::unique_ptr<QObject> NewDialog(const QString &itemType, const QString &pageName);

    // Item-map parts of a set type; the product makes the table ones.
    virtual std::unique_ptr<TObject> NewItemMapSourceColumnOptions(const QString &sourceType) = 0;
    virtual std::unique_ptr<TObject> NewItemMapDestColumnOptions(const QString &destType) = 0;
    virtual std::unique_ptr<TObject> NewItemMapSourceColumnController(const QString &sourceType) = 0;
    virtual std::unique_ptr<TObject> NewItemMapDestColumnController(const QString &destType) = 0;
    virtual std::unique_ptr<TObject> NewItemMapFiledsConfigColumnController(const QString &destType) = 0;

    // Whether the field map shows its NULLIF column.
    virtual bool ShowNullIfColumn() const { return true; }

protected:
    virtual void RegisterSessionExtensions() = 0;
    virtual void RegisterSessionFileSettings() = 0;
    virtual void RegisterFormClasses() = 0;
    virtual void RegisterPartClasses() = 0;

    // Used by the Register... slots.
    void RegisterSessionExtension(const QString &ext, const QString &convertType);
    void RegisterSessionFileSetting(const QString &convertType, const TSessionFileSetting &setting);

    // A form class of the class registry ("U" + N + ".T" + N), without owner.
    static std::unique_ptr<QObject> MakeForm(const QString &shortName);

private:
    using TRegistry = QHash<QString, std::shared_ptr<TStringList>>;

    static void Register(TRegistry &registry, const QString &type, const QString &role, const QString &name);
    QString TypeClass(const TRegistry &registry, const QString &type, const QString &role,
                      const QString &operation, const QString &side) const;
    std::unique_ptr<TObject> MakeSourcePart(const QString &type, const QString &role,
                                            const QString &directName = QString(),
                                            const QString &directType = QString());
    std::unique_ptr<TObject> MakeDestPart(const QString &type, const QString &role);
    [[noreturn]] static void RaiseKindError(const QString &maker, const TConvertTypeOptions &options);

    std::unique_ptr<TStringList> FExtensions;
    QHash<QString, TSessionFileSetting> FSessionFileSettings;
    QHash<QString, TRttiUtil::ComponentFactory> FFormClasses;
    TRegistry FSourceRegistry;
    TRegistry FDestRegistry;
};

template <class T>
std::unique_ptr<T> TConvertSessionObjectFactory::As(std::unique_ptr<TObject> part)
{
    T *target = TRttiUtil::Cast<T>(part.get());
    part.release();
    return std::unique_ptr<T>(target);
}

// The process-wide session object factory: the one that was set up last
// (Init), else the one the application object publishes. Null while there is
// none.
TConvertSessionObjectFactory *SessionObjectFactory();
void SetSessionObjectFactory(TConvertSessionObjectFactory *factory);
// The process-wide factory, or an Exception when none is published.
TConvertSessionObjectFactory &RequireSessionObjectFactory();
