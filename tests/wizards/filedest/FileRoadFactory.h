// A session object factory for whole copies through the test formats: the
// product's session kinds, and session kinds of a table into a test file,
// tables into a folder of test files, and a test text file into a table;
// and the fixture that publishes it over the model tests' Access files.
#pragma once

#include "tests/support/wizards/ModelsFixture.h"
#include "TestCsvFormat.h"

#include "convert/UDestOptions.h"
#include "wizards/filedest/UFileDestClassInit.h"
#include "wizards/variants/UWizardFrameClassInit.h"
#include "convert/UDestSetOptions.h"
#include "wizards/models/UItemMapDestColumnOptions.h"
#include "wizards/models/UItemMapItem.h"
#include "convert/USourceOptions.h"
#include "convert/USourceSetOptions.h"

namespace filedesttest {

// The destination column of a copy into files: each row's file is named
// after its source table, and every source column goes into the file in its
// own order (a file has no fields of its own to map onto).
class TTestFileItemMapDestColumnOptions : public TItemMapDestColumnOptions
{
public:
    QString GetDestNameOfRow(int row) const override
    {
        const QString name = Items()->at(row).DestItemName;
        return name.isEmpty() ? TItemMapItem::ToBeCreated() : name;
    }
    void ApplyItemFieldMap(const QString &) override
    {
        TSourceOptions *source = SourceSetOptions()->ItemSourceOptions();
        TDestOptions *dest = DestSetOptions()->ItemDestOptions();
        source->SelectAllColumns();
        dest->ClearItems();
        for (const QString &column : source->SelectedColumnNames)
            dest->AddItem(TDestItemInfo{column, QString(), QString()});
    }
};

// The product's session kinds and the test's copies into and out of files.
class FileRoadFactory : public modelstest::ModelsFactory
{
public:
    std::unique_ptr<TObject> NewItemMapDestColumnOptions(const QString &type) override
    {
        if (type == QLatin1String("TestCsvSet"))
            return std::make_unique<TTestFileItemMapDestColumnOptions>();
        return ModelsFactory::NewItemMapDestColumnOptions(type);
    }

protected:
    void RegisterSessionExtensions() override
    {
        ModelsFactory::RegisterSessionExtensions();
        RegisterSessionExtension(QStringLiteral(".tcf"), QStringLiteral("TableToTestCsv"));
        RegisterSessionExtension(QStringLiteral(".tcs"), QStringLiteral("TableSetToTestCsvSet"));
        RegisterSessionExtension(QStringLiteral(".ttt"), QStringLiteral("TestTxtToTable"));
    }
    void RegisterSessionFileSettings() override
    {
        ModelsFactory::RegisterSessionFileSettings();
        for (const char *ext : {"tcf", "tcs", "ttt"}) {
            const QString e = QLatin1String(ext);
            RegisterSessionFileSetting(GetConvertTypeOfExt(QLatin1Char('.') + e),
                                       TSessionFileSetting{e + QStringLiteral("Sessions"),
                                                           QStringLiteral("Session(*.%1)|*.%1").arg(e), e,
                                                           QStringLiteral("Load")});
        }
    }
};

// The model tests' two Access files with this factory published and the
// test formats registered.
class FileRoadTest : public modelstest::ModelsTest
{
protected:
    void SetUp() override
    {
        ModelsTest::SetUp();
        Factory.reset();
        Factory = std::make_unique<FileRoadFactory>();
        Factory->Init();
        WizardFrameClassInit();
        FileDestClassInit();
        RegisterTestCsv(*Factory);
    }
    void TearDown() override
    {
        UnregisterTestCsv();
        ModelsTest::TearDown();
    }
};

} // namespace filedesttest
