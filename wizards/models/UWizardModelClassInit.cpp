/*
 * Fills two registries with the session models of a database copy, so that they can later be made
 * from text names. The set options and item maps go in as lambdas that run only when a part is
 * asked for and hand the maker's arguments to the constructor. The source, destination and column
 * classes are registered by type alone. Two local helpers serve the lambdas: one runs Init after
 * construction, the other insists on the convert type options.
 */
#include "wizards/models/UWizardModelClassInit.h"

#include "wizards/models/U1ItemDestSetOptions.h"
#include "wizards/models/U1ItemSourceSetOptions.h"
#include "wizards/models/U1To1ItemMapOptions.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "convert/UConvertTypeOptions.h"
#include "wizards/models/UNItemDestSetOptions.h"
#include "wizards/models/UNItemSourceSetOptions.h"
#include "wizards/models/UNTo1ItemMapOptions.h"
#include "wizards/models/UNToNItemMapOptions.h"
#include "wizards/models/UQuerySourceOptions.h"
#include "foundation/URttiUtil.h"
#include "wizards/models/USchemaChoiceOptions.h"
#include "wizards/models/USchemaContainOptions.h"
#include "wizards/models/UTableDestOptions.h"
#include "wizards/models/UTableItemMapDestColumnOptions.h"
#include "wizards/models/UTableItemMapSourceColumnOptions.h"
#include "wizards/models/UTableSourceOptions.h"

namespace {

// Init runs once the constructor has finished, when virtual calls already reach T's own overrides.
// If it throws, the unique_ptr destroys the object.
template <class T, class... A>
std::unique_ptr<TObject> MadeAndInit(A &&...args)
{
    auto object = std::make_unique<T>(std::forward<A>(args)...);
    object->Init();
    return object;
}

// Turns the optional pointer into a reference, so a missing set of options ends in an exception
// naming the part instead of a null dereference inside its constructor.
const TConvertTypeOptions &RequireOptions(const TPartArgs &args, const char *part)
{
    if (!args.Options)
        throw Exception(QStringLiteral("The part ") + QString::fromLatin1(part)
                        + QStringLiteral(" needs the convert type options"));
    return *args.Options;
}

} // namespace

void WizardModelClassInit()
{
    using F = TConvertSessionObjectFactory;
    F::RegisterPartMaker(QStringLiteral("1ItemSourceSetOptions"),
                         [](const TPartArgs &a) { return MadeAndInit<T1ItemSourceSetOptions>(a.Type); });
    // This is the one maker that passes the set type on along with the type.
    F::RegisterPartMaker(QStringLiteral("NItemSourceSetOptions"),
                         [](const TPartArgs &a) { return MadeAndInit<TNItemSourceSetOptions>(a.Type, a.SetType); });
    F::RegisterPartMaker(QStringLiteral("1ItemDestSetOptions"),
                         [](const TPartArgs &a) { return MadeAndInit<T1ItemDestSetOptions>(a.Type); });
    F::RegisterPartMaker(QStringLiteral("NItemDestSetOptions"),
                         [](const TPartArgs &a) { return MadeAndInit<TNItemDestSetOptions>(a.Type); });
    // The item maps are made without Init, unlike the set options above.
    F::RegisterPartMaker(QStringLiteral("1To1ItemMapOptions"),
                         [](const TPartArgs &) { return std::make_unique<T1To1ItemMapOptions>(); });
    F::RegisterPartMaker(QStringLiteral("NTo1ItemMapOptions"),
                         [](const TPartArgs &) { return std::make_unique<TNTo1ItemMapOptions>(); });
    // The options are checked when the part is made, not when it is registered.
    F::RegisterPartMaker(QStringLiteral("NToNItemMapOptions"), [](const TPartArgs &a) {
        return std::make_unique<TNToNItemMapOptions>(RequireOptions(a, "NToNItemMapOptions"));
    });

    TRttiUtil::RegisterType<TTableSourceOptions>();
    TRttiUtil::RegisterType<TQuerySourceOptions>();
    TRttiUtil::RegisterType<TSchemaChoiceOptions>();
    TRttiUtil::RegisterType<TTableDestOptions>();
    TRttiUtil::RegisterType<TSchemaContainOptions>();
    TRttiUtil::RegisterType<TTableItemMapSourceColumnOptions>();
    TRttiUtil::RegisterType<TTableItemMapDestColumnOptions>();
}
