// The test format of the file and folder destinations (no format ships with
// the program): delimited text with a header row, written by the text writer,
// registered under the destination type "TestCsv" (its set type "TestCsvSet")
// with the file destination, the folder container and the export part.
#pragma once

#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"
#include "convert/UConvertSessionObjectFactory.h"
#include "convert/UDataConvertModel.h"
#include "wizards/filedest/UFileDestOptions.h"
#include "wizards/filedest/UFileDestParts.h"
#include "convert/UTableStruct.h"
#include "convert/UTxtWriter.h"

#include <QStringList>
#include <memory>

namespace filedesttest {

// Delimited text with a header: the settings are the separator.
class TTestCsvExportOptions : public TFileExportOptions
{
public:
    QString Separator = QStringLiteral(",");
    QString FileType = QStringLiteral("csv");
    QStringList SourceItems;

    void SaveToFile(const QString &fileName, const QString &sectionName) const override
    {
        TIniFile(fileName).WriteString(sectionName, QStringLiteral("Separator"), Separator);
    }
    void LoadFromFile(const QString &fileName, const QString &sectionName) override
    {
        Separator = TIniFile(fileName).ReadRawString(sectionName, QStringLiteral("Separator"), QStringLiteral(","));
    }
    bool IsEqual(const TDataConvertModel *other) const override
    {
        return Separator == SameClass<TTestCsvExportOptions>(other).Separator;
    }
    void AssignFrom(const TFileExportOptions *other) override
    {
        Separator = dynamic_cast<const TTestCsvExportOptions &>(*other).Separator;
    }
    void CreateWriter() override
    {
        auto writer = std::make_unique<TTxtWriter>();
        writer->SetSeparator(Separator);
        writer->SetQuoteChar(QLatin1Char('"'));
        writer->SetWriteHeader(true);
        SetWriter(std::move(writer));
    }
    void PrepareWriter() override { Writer()->SetFieldNames(TableStruct()->FieldNames.ToStringList()); }
    void SetSourceItemName(const QString &name) override { SourceItems << name; }
    QString GetFileType() const override { return FileType; }
    QString GetFileExtension() const override { return QStringLiteral("csv"); }
};

class TTestExportController : public TFileExportController
{
public:
    QStringList Heard;
    void FileNameChanged(const QString &path) override { Heard << QStringLiteral("FileNameChanged ") + path; }
    void SourceChanged(TSourceOptions *) override { Heard << QStringLiteral("SourceChanged"); }
};

// The roles of the test type, and the makers of the test's own parts.
inline void RegisterTestCsv(TConvertSessionObjectFactory &Factory)
{
    const QString type = QStringLiteral("TestCsv");
    Factory.RegisterDest(type, QStringLiteral("DestOptions"), QStringLiteral("FileDestOptions"));
    Factory.RegisterDest(type, QStringLiteral("DestSetContainOptions"), QStringLiteral("FolderContainOptions"));
    Factory.RegisterDest(type, QStringLiteral("FileExportOptions"), QStringLiteral("TestCsvExportOptions"));
    Factory.RegisterDest(type, QStringLiteral("FileExportUIPackage"), QStringLiteral("PartUIPackage"));
    Factory.RegisterDest(type, QStringLiteral("FileExportController"), QStringLiteral("TestExportController"));
    TConvertSessionObjectFactory::RegisterPartMaker(QStringLiteral("TestCsvExportOptions"), [](const TPartArgs &) {
        return std::unique_ptr<TObject>(std::make_unique<TTestCsvExportOptions>());
    });
    TConvertSessionObjectFactory::RegisterPartMaker(QStringLiteral("TestExportController"), [](const TPartArgs &) {
        return std::unique_ptr<TObject>(std::make_unique<TTestExportController>());
    });
}

inline void UnregisterTestCsv()
{
    TConvertSessionObjectFactory::UnregisterPartMaker(QStringLiteral("TestCsvExportOptions"));
    TConvertSessionObjectFactory::UnregisterPartMaker(QStringLiteral("TestExportController"));
}

} // namespace filedesttest
