/*
 * Fills the session object factory with the makers of the file and folder parts, and the type
 * registry with the two dialogs. It has to run before any of them is asked for by name.
 */
#include "wizards/filedest/UFileDestClassInit.h"

#include "convert/UConvertSessionObjectFactory.h"
#include "wizards/filedest/UFileDestOptions.h"
#include "wizards/filedest/UFileDestParts.h"
#include "wizards/filedest/UFolderContainOptions.h"
#include "wizards/filedest/UFolderDestParts.h"
#include "foundation/URttiUtil.h"
#include "wizards/filedest/USetFileDlg.h"

void FileDestClassInit()
{
    using F = TConvertSessionObjectFactory;
    // These options have a maker of their own because Init must run on the finished object before
    // it is handed out as a TObject.
    F::RegisterPartMaker(QStringLiteral("FileDestOptions"), [](const TPartArgs &args) {
        auto options = std::make_unique<TFileDestOptions>(args.Type);
        options->Init();
        return std::unique_ptr<TObject>(std::move(options));
    });
    F::RegisterTypedPart<TFileDestUIPackage>(QStringLiteral("FileDestUIPackage"));
    F::RegisterTypedPart<TFileDestController>(QStringLiteral("FileDestController"));
    F::RegisterTypedPart<TFolderContainOptions>(QStringLiteral("FolderContainOptions"));
    F::RegisterTypedPart<TFolderContainUIPackage>(QStringLiteral("FolderContainUIPackage"));
    F::RegisterTypedPart<TFolderContainController>(QStringLiteral("FolderContainController"));
    TRttiUtil::RegisterType<TSetFileDlg>();
    TRttiUtil::RegisterType<TSetFolderDlg>();
}
