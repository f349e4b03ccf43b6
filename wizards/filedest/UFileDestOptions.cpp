/*
 * Keeps a file destination's settings and drives the writer of its format. TFileDestOptions joins
 * the file and encoding, the format's export part and the inherited items; saving and loading pass
 * through all three under one section name. SelectWriter brings them together: the export part
 * makes and owns the writer, receives the items through its table structure, and the base class is
 * handed a plain pointer. That pointer is why the base lets go before the export part frees the
 * writer.
 */
#include "wizards/filedest/UFileDestOptions.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFiles.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "formats/UDateFormatMatcher.h"
#include "convert/UFileWriter.h"
#include "foundation/URttiUtil.h"
#include "convert/UTableStruct.h"

#include <QFileInfo>

// Only reading differs from a plain text key. An empty "Encoding" falls back to "UseUnicode", and
// with neither key present the result is "ANSI"; the default passed in is ignored.
TKeyForm<QString> EncodingKeyForm()
{
    TKeyForm<QString> form = TextKeyForm();
    form.Read = [](const TStoredKey &key, const QString &) {
        const QString encoding = key.Text();
        if (!encoding.isEmpty())
            return encoding;
        return key.Ini.ReadBool(key.Section, QStringLiteral("UseUnicode"), false) ? QStringLiteral("Unicode")
                                                                                  : QStringLiteral("ANSI");
    };
    return form;
}

// ---------------------------------------------------------------------------

const TSessionKeys<TDestFileOptions> &TDestFileOptions::Keys()
{
    using T = TDestFileOptions;
    // Built on the first call and shared by all instances from then on.
    static const TSessionKeys<T> keys =
        TSessionKeys<T>()
            .Key(QStringLiteral("DestFile"), &T::DestFile, RenamedTextKeyForm(QStringLiteral("DataFile")))
            .Key(QStringLiteral("Encoding"), &T::Encoding, EncodingKeyForm());
    return keys;
}

// ---------------------------------------------------------------------------

TFileExportOptions::TFileExportOptions() : FTableStruct(std::make_unique<TTableStruct>()) {}

TFileExportOptions::~TFileExportOptions() = default;

// This and the three getters below are neutral defaults, which a format overrides where it has
// something to say.
void TFileExportOptions::SetSourceItemName(const QString &) {}

QString TFileExportOptions::GetDestText(int) const
{
    return QString();
}

QString TFileExportOptions::GetFileType() const
{
    return QString();
}

QString TFileExportOptions::GetFileExtension() const
{
    return QString();
}

void TFileExportOptions::SetItems(const QStringList &names, const TStringList &formats,
                                  const TStringList &options, const QStringList &flagged)
{
    FTableStruct->SetFieldNames(names);
    // Both lists are emptied before they are filled, since AddStrings appends and a second
    // SelectWriter would otherwise double them. Their entries line up with the names by position.
    FTableStruct->DateFormats.Clear();
    FTableStruct->DateFormats.AddStrings(formats);
    FTableStruct->NullIfTexts.Clear();
    FTableStruct->NullIfTexts.AddStrings(options);
    FFlaggedItems = flagged;
}

std::unique_ptr<TDateFormatMatcher> TFileExportOptions::NewDateFormatMatcher() const
{
    // The matcher is given a plain pointer; the table structure stays owned by this export part.
    return std::make_unique<TFileDateFormatMatcher>(FTableStruct.get());
}

void TFileExportOptions::FreeWriter()
{
    FWriter.reset();
}

void TFileExportOptions::SetWriter(std::unique_ptr<TFileWriter> writer)
{
    // A writer held from an earlier run is destroyed here, so pointers to it end with this call.
    FWriter = std::move(writer);
}

// ---------------------------------------------------------------------------

TFileDestOptions::TFileDestOptions(const QString &destType)
    : TFileDestOptions(destType, TConvertSessionObjectFactory::As<TFileExportOptions>(
                                     RequireSessionObjectFactory().NewFileExportOptions(destType)))
{
}

TFileDestOptions::TFileDestOptions(const QString &destType, std::unique_ptr<TFileExportOptions> exportOptions)
    : FDestType(destType), FDestFileOptions(std::make_unique<TDestFileOptions>()),
      FExportOptions(std::move(exportOptions))
{
    // Checked before the next line uses the part, whether the factory or the caller supplied it.
    if (!FExportOptions)
        throw Exception(QStringLiteral("No file export options for ") + destType);
    // FMatcher is declared after FExportOptions and so is destroyed before it, while the table
    // structure it was made with still exists.
    FMatcher = FExportOptions->NewDateFormatMatcher();
    SetDateFormatMatcher(FMatcher.get());
}

TFileDestOptions::~TFileDestOptions()
{
    // The qualified name states that this class's own version runs, as a virtual call in a
    // destructor would not reach a derived class.
    TFileDestOptions::FreeWriters();
}

QString TFileDestOptions::FieldsText() const
{
    QStringList entries;
    for (int i = 0; i < GetItemCount(); ++i) {
        // The second of the four parts is always written empty. An item ID with the format yyyy
        // and the option NULL gives "ID;;yyyy;NULL"; without both it gives "ID;;;", which still
        // splits into the four parts ReadFields demands.
        QString entry = GetItemName(i) + QStringLiteral(";;");
        const QString format = GetItemFormat(i);
        const QString option = GetItemOption(i);
        if (!format.isEmpty() || !option.isEmpty())
            entry += format + QLatin1Char(';') + option;
        else
            entry += QLatin1Char(';');
        entries << entry;
    }
    return entries.join(QLatin1Char('|'));
}

void TFileDestOptions::ReadFields(const QString &text)
{
    // Splitting an empty text would yield one entry with a single part, and a destination without
    // items would fail to load.
    if (text.isEmpty())
        return;
    for (const QString &raw : text.split(QLatin1Char('|'))) {
        const QStringList parts = raw.trimmed().split(QLatin1Char(';'));
        // The second part is not read, and parts beyond the fourth are ignored. Entries before a
        // malformed one have already been added when this throws.
        if (parts.size() < 4)
            throw Exception(QStringLiteral("TFileDestOptions.LoadFromFile, Parse Fields Error."));
        TDestItemInfo item;
        item.Name = parts.at(0);
        item.Format = parts.at(2);
        item.Option = parts.at(3);
        AddStoredItem(item);
    }
}

void TFileDestOptions::SaveToFile(const QString &fileName, const QString &sectionName) const
{
    FDestFileOptions->SaveToFile(fileName, sectionName);
    FExportOptions->SaveToFile(fileName, sectionName);
    TIniFile ini(fileName);
    ini.WriteString(sectionName, QStringLiteral("Fields"), FieldsText());
}

void TFileDestOptions::LoadFromFile(const QString &fileName, const QString &sectionName)
{
    FDestFileOptions->LoadFromFile(fileName, sectionName);
    // The path is handed over before the export part loads, so that its own loading can already
    // rely on it.
    FExportOptions->DataFile = FDestFileOptions->DestFile;
    FExportOptions->LoadFromFile(fileName, sectionName);
    TIniFile ini(fileName);
    ReadFields(ini.ReadRawString(sectionName, QStringLiteral("Fields"), QString()).trimmed());
}

bool TFileDestOptions::IsEqual(const TDataConvertModel *other) const
{
    const auto &o = SameClass<TFileDestOptions>(other);
    return FDestFileOptions->IsEqual(o.FDestFileOptions.get()) && FExportOptions->IsEqual(o.FExportOptions.get())
           && TDestOptions::IsEqual(other);
}

// Nothing to do here, as SelectWriter makes the writer when it is needed.
void TFileDestOptions::CreateWriters() {}

void TFileDestOptions::FreeWriters()
{
    // The base goes first, while the writer it was given in SelectWriter is still alive. Calling
    // this again is harmless to the export part, whose reset of an empty pointer does nothing.
    TDestOptions::FreeWriters();
    if (FExportOptions)
        FExportOptions->FreeWriter();
}

// The order matters: CreateWriter must have stored a writer before the file name and encoding can
// be set, and the items must be in the table structure before PrepareWriter, which is the format's
// last step. Only a fully prepared writer reaches the base class.
void TFileDestOptions::SelectWriter()
{
    FExportOptions->DataFile = FDestFileOptions->DestFile;
    FExportOptions->CreateWriter();
    TFileWriter *writer = FExportOptions->Writer();
    if (!writer)
        throw Exception(QStringLiteral("The export part of ") + FDestType + QStringLiteral(" made no writer"));
    writer->SetFileName(FDestFileOptions->DestFile);
    writer->SetEncoding(FDestFileOptions->Encoding);
    FExportOptions->SetItems(ItemNames(), *ItemFormats(), *ItemOptions(), FlaggedItems());
    FExportOptions->PrepareWriter();
    // The base gets a plain pointer; the export part remains the owner.
    SetDataWriter(writer);
}

QString TFileDestOptions::GetDestText() const
{
    return GetDestText(0);
}

QString TFileDestOptions::GetDestText(int index) const
{
    return QStringLiteral("File: ") + FDestFileOptions->DestFile + QLatin1Char(' ') + FExportOptions->GetDestText(index);
}

QString TFileDestOptions::GetDestItemName() const
{
    return QFileInfo(FDestFileOptions->DestFile).fileName();
}

void TFileDestOptions::FillItems() {}

QString TFileDestOptions::GetDestFile() const
{
    return FDestFileOptions->DestFile;
}
