#include "wizards/filedest/UFileDestClassInit.h"

#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/filedest/UFileDestOptions.h"
#include "wizards/filedest/UFileDestParts.h"
#include "wizards/filedest/UFolderContainOptions.h"
#include "wizards/filedest/UFolderDestParts.h"
#include "foundation/URttiUtil.h"
#include "wizards/filedest/USetFileDlg.h"

namespace {
template <class T>
void RegisterTyped(const char *name)
{
    TConvertSessionObjectFactory::RegisterPartMaker(QLatin1String(name), [](const TPartArgs &args) {
        return std::unique_ptr<TObject>(std::make_unique<T>(args.Type));
    });
}
} // namespace

void FileDestClassInit()
{
    TConvertSessionObjectFactory::RegisterPartMaker(QStringLiteral("FileDestOptions"), [](const TPartArgs &args) {
        auto options = std::make_unique<TFileDestOptions>(args.Type);
        options->Init();
        return std::unique_ptr<TObject>(std::move(options));
    });
    RegisterTyped<TFileDestUIPackage>("FileDestUIPackage");
    RegisterTyped<TFileDestController>("FileDestController");
    RegisterTyped<TFolderContainOptions>("FolderContainOptions");
    RegisterTyped<TFolderContainUIPackage>("FolderContainUIPackage");
    RegisterTyped<TFolderContainController>("FolderContainController");
    TRttiUtil::RegisterType<TSetFileDlg>();
    TRttiUtil::RegisterType<TSetFolderDlg>();
}
