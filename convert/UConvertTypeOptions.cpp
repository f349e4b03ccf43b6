#include "convert/UConvertTypeOptions.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UConvertTypes.h"
#include "convert/USessionKeys.h"
#include "foundation/UFileUtil.h"
#include "foundation/UMyIniFile.h"
#include "foundation/UStringUtil.h"

namespace {
const QString kTo = QStringLiteral("To");
}

TConvertTypeOptions::TConvertTypeOptions() = default;
TConvertTypeOptions::~TConvertTypeOptions() = default;

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::CreateFromConvertType(const QString &convertType)
{
    auto options = std::make_unique<TConvertTypeOptions>();
    options->ConvertType = convertType;
    options->SourceType = TextBefore(convertType, kTo);
    options->DestType = TextAfter(convertType, kTo);
    return options;
}

QString TConvertTypeOptions::SniffSection(const QString &fileName)
{
    const QString text = LowerCase(ReadTextFile(fileName));
    static const struct
    {
        const char *header;
        const char *section;
    } kSections[] = {{"[load]", "Load"},
                     {"[unload]", "Unload"},
                     {"[import]", "Import"},
                     {"[export]", "Export"},
                     {"[convert]", "Convert"}};
    for (const auto &s : kSections)
        if (text.contains(QLatin1String(s.header)))
            return QString::fromLatin1(s.section);
    return QString();
}

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::CreateFromSessionFile(const QString &fileName)
{
    const QString section = SniffSection(fileName);
    if (section.isEmpty())
        return nullptr;
    auto options = std::make_unique<TConvertTypeOptions>();
    options->LoadFromFile(fileName, section);
    if (options->SourceType.isEmpty() || options->DestType.isEmpty())
        return nullptr;
    return options;
}

QString TConvertTypeOptions::GetUnloadDestType(const QString &fileName)
{
    TMyIniFile ini(ExpandFileName(fileName));
    const QString section = QStringLiteral("Unload");
    QString type = ini.ReadString(section, QStringLiteral("DestType"), QString());
    if (type.isEmpty() || type == QStringLiteral("SelectFile"))
        type = ini.ReadString(section, QStringLiteral("FileType"), QString());
    if (UpperCase(type) == QStringLiteral("CSV"))
        return QStringLiteral("Txt");
    return type;
}

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::Clone() const
{
    auto copy = std::make_unique<TConvertTypeOptions>();
    copy->ConvertType = ConvertType;
    copy->SourceType = SourceType.isEmpty() ? TextBefore(ConvertType, kTo) : SourceType;
    copy->DestType = DestType.isEmpty() ? TextAfter(ConvertType, kTo) : DestType;
    copy->SourceStoreType = SourceStoreType;
    return copy;
}

bool TConvertTypeOptions::Is1To1() const
{
    return !IsSetType(SourceType) && !IsSetType(DestType);
}

bool TConvertTypeOptions::IsNTo1() const
{
    return IsSetType(SourceType) && !IsSetType(DestType);
}

bool TConvertTypeOptions::IsNToN() const
{
    return IsSetType(SourceType) && IsSetType(DestType);
}

QString TConvertTypeOptions::GetText() const
{
    return QStringLiteral("ConvertType: %1, SourceType: %2, DestType: %3, SourceStoreType: %4")
        .arg(ConvertType, SourceType, DestType, SourceStoreType);
}

const TSessionKeys<TConvertTypeOptions> &TConvertTypeOptions::Keys()
{
    using T = TConvertTypeOptions;
    static const TSessionKeys<T> keys = TSessionKeys<T>()
                                            .Key(QStringLiteral("ConvertType"), &T::ConvertType, TextKeyForm())
                                            .Key(QStringLiteral("SourceType"), &T::SourceType, TextKeyForm())
                                            .Key(QStringLiteral("DestType"), &T::DestType, TextKeyForm())
                                            .Key(QStringLiteral("SourceStoreType"), &T::SourceStoreType, TextKeyForm());
    return keys;
}
