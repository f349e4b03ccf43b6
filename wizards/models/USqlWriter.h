// Writes the statements of a copy into a text file instead of running them:
// one statement per source row, built by the target's SQL creator for the load
// type, each followed by ";" and CR LF; for "Replace" a delete statement
// first. The file gets the encoding, ".bak" backup and date placeholders of
// the flat file writer.
//
// Each row is assembled from the statement template split once at its
// placeholders, so a value can never rewrite another column's placeholder or
// the statement. A statement the target cannot write (Upsert where the
// dialect has none, an update without key) is refused before the file is
// touched.
//
// The sample rows come in the source's column order, while the creator looks
// at them by destination field position: they are put into the order of the
// chosen source columns first. The date formats the user stored for the
// destination fields are the creator's to read, not to replace: after the
// sample detection every stated format is put back, on each item of a
// many-to-one run.
#pragma once

#include "convert/UFlatFileWriter.h"
#include "database/USqlTemplate.h"

#include "platform/rtl/Classes.h"

#include <memory>

class TSqlCreator;
class TTableStruct;

class TSqlWriter : public TFlatFileWriter
{
public:
    TSqlWriter();
    ~TSqlWriter() override;

    // The destination structure: the creator's table and the field names.
    void InitByDestTableStruct(TTableStruct *destStruct);

    void BeforeWork() override;
    void BeginRecord() override;
    void SetValue(int column, const QString &value) override;
    // A date of a source date column is written as that date (see
    // TColumnConverter::SetSourceFieldType), as the database writer stores it.
    void SetSourceFieldType(int column, TFieldType sourceType) override;
    void Write() override;
    // The file writer's, then which source columns are numbers.
    void InitBySourceTableStruct(TTableStruct *sourceStruct) override;
    bool NeedReadSourceSample() const override;
    void ReadSourceSample(const TSampleRows &rows) override;

    TSqlCreator *SqlCreator() const { return FSqlCreator.get(); }
    // The statement template of the run: the write statement, ";", CR LF.
    const QString &StatementTemplate() const { return FTemplateText; }

private:
    QString WriteStatement();
    void RestoreStoredDateFormats();

    QString FTemplateText;
    TSqlTemplate FTemplate;
    std::unique_ptr<TSqlCreator> FSqlCreator;
    TTableStruct *FDestStruct = nullptr;
    // The destination's name=format list as prepared from the stored fields.
    TStringList FStoredDateFormats;
};
