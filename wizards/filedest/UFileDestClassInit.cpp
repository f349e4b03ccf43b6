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
void RegisterTyped(const char *Name)
{
    TConvertSessionObjectFactory::RegisterPartMaker(QLatin1String(Name), [](const TPartArgs &Args) {
        return std::unique_ptr<TObject>(std::make_unique<T>(Args.Type));
    });
}
} // namespace

void FileDestClassInit()
{
    TConvertSessionObjectFactory::RegisterPartMaker(QStringLiteral("FileDestOptions"), [](const TPartArgs &Args) {
        auto options = std::make_unique<TFileDestOptions>(Args.Type);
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
