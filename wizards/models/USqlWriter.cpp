#include "wizards/models/USqlWriter.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "database/USqlCreator.h"
#include "convert/UTableStruct.h"

namespace {
const QString StatementEnd = QStringLiteral(";\r\n");

// A format the user chose; empty and "auto detect" leave it to the samples.
bool IsStatedFormat(const QString &format)
{
    const QString f = LowerCase(Trim(format));
    return !f.isEmpty() && f != QLatin1String("auto detect");
}

} // namespace

TSqlWriter::TSqlWriter() : FSqlCreator(std::make_unique<TSqlCreator>()) {}

TSqlWriter::~TSqlWriter()
{
    // A run that stopped before AfterWork still leaves a complete file.
    try {
        CloseFile();
    } catch (const std::exception &) {
    }
}

void TSqlWriter::InitByDestTableStruct(TTableStruct *destStruct)
{
    FSqlCreator->SetTableStruct(destStruct);
    FDestStruct = destStruct;
    FStoredDateFormats = destStruct ? destStruct->DateFormats : TStringList();
    SetFieldNames(destStruct ? destStruct->FieldNames.ToStringList() : QStringList());
}

void TSqlWriter::InitBySourceTableStruct(TTableStruct *sourceStruct)
{
    TFlatFileWriter::InitBySourceTableStruct(sourceStruct);
    FSqlCreator->SetNumberFields(sourceStruct);
}

void TSqlWriter::RestoreStoredDateFormats()
{
    if (!FDestStruct)
        return;
    for (int i = 0; i < FStoredDateFormats.Count(); ++i) {
        const QString format = FStoredDateFormats.ValueFromIndex(i);
        if (!IsStatedFormat(format))
            continue;
        FDestStruct->DateFormats.SetValues(FStoredDateFormats.Names(i), format);
    }
}

bool TSqlWriter::NeedReadSourceSample() const
{
    return true;
}

void TSqlWriter::ReadSourceSample(const TSampleRows &rows)
{
    // The item hands the samples in the order of the chosen columns.
    FSqlCreator->ReadSourceSample(rows);
    RestoreStoredDateFormats();
}

QString TSqlWriter::WriteStatement()
{
    const QString loadType = LowerCase(FSqlCreator->GetLoadType());
    if (loadType == QLatin1String("upsert")) {
        // Asked first on its own, so the refusal names what cannot be done.
        try {
            return FSqlCreator->GetWriteSql();
        } catch (const std::exception &e) {
            throw Exception(QStringLiteral("Upsert statements can not be written into the SQL file \"")
                            + ExpandedFileName() + QStringLiteral("\" for a ") + FSqlCreator->GetKindName()
                            + QStringLiteral(" target, which has no statement that updates or inserts a row: ")
                            + ExceptionMessage(e));
        }
    }
    return FSqlCreator->GetWriteSql();
}

void TSqlWriter::BeforeWork()
{
    // Every refusal comes before OpenFile, which turns an existing file into
    // the backup and starts a new one.
    FTemplateText = WriteStatement() + StatementEnd;
    FTemplate.Parse(FTemplateText, FSqlCreator->ParamNames(), FSqlCreator->ValueExprs());
    const QString deleteSql = FSqlCreator->GetDeleteSql();
    OpenFile();
    if (LowerCase(FSqlCreator->GetLoadType()) == QLatin1String("replace"))
        WriteText(deleteSql + StatementEnd);
}

void TSqlWriter::BeginRecord()
{
    FTemplate.Reset();
    FCurrentLine = FTemplateText;
}

void TSqlWriter::SetValue(int column, const QString &value)
{
    FTemplate.SetLiteral(column, FSqlCreator->GetValueLiteral(column, value));
}

void TSqlWriter::SetSourceFieldType(int column, TFieldType sourceType)
{
    FSqlCreator->Converter().SetSourceFieldType(column, sourceType);
}

void TSqlWriter::Write()
{
    FCurrentLine = FTemplate.Text();
    WriteText(FCurrentLine);
}
