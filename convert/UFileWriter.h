// What every writer into a file needs: the file name with its date
// placeholders expanded, the encoding name, the field names of the header and
// the source field (with its type) behind each value position.
#pragma once

#include "platform/dac/DB.h"
#include "convert/UDataWriter.h"

#include <QHash>
#include <QString>
#include <QStringList>

class TDestOptions;

class TFileWriter : public TDataWriter
{
public:
    TFileWriter();
    ~TFileWriter() override;

    // Keeps the name and its expansion: "#yyyy#", "#mm#", "#dd#", "#hh#",
    // "#mi#" and "#ss#" become the current date and time.
    void SetFileName(const QString &fileName);
    QString FileName() const { return FFileName; }
    QString ExpandedFileName() const { return FExpandedFileName; }

    // "ANSI", "UTF-8", "UTF-8 + BOM", "Unicode" or "Unicode Big Endian".
    void SetEncoding(const QString &encoding) { FEncoding = encoding; }
    QString Encoding() const { return FEncoding; }

    // The names written in a header.
    void SetFieldNames(const QStringList &names) { FFieldNames = names; }
    // The source column behind each value position.
    void SetSourceFieldNames(const QStringList &names) { FSourceFieldNames = names; }
    const QStringList &SourceFieldNames() const { return FSourceFieldNames; }
    const QHash<QString, TFieldType> &FieldTypes() const { return FFieldTypes; }
    QString TableName() const { return FTableName; }

    QStringList GetFieldNames() const override { return FFieldNames; }
    // "To File: " + the expanded file name.
    QString GetTargetDescription() const override;
    // Table name, source field names and their types from the source structure.
    void InitBySourceTableStruct(TTableStruct *sourceStruct) override;

    // Keeps the options and takes their item names as the header's field names.
    virtual void SetDestOptions(TDestOptions *options);
    TDestOptions *DestOptions() const { return FDestOptions; }

    // Creates every missing folder of the expanded file name's path.
    void EnsureFolder() const;

protected:
    QString FTableName;
    QHash<QString, TFieldType> FFieldTypes;
    QString FEncoding;
    QString FFileName;
    QString FExpandedFileName;
    QStringList FFieldNames;
    QStringList FSourceFieldNames;
    TDestOptions *FDestOptions = nullptr;
};
