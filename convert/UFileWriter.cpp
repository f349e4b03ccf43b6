/*
 * Holds the file name, header names and source column types that writers into files share.
 * SetFileName has to run before the description or EnsureFolder is used, since both read the
 * expanded name.
 */
#include "convert/UFileWriter.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "convert/UDestOptions.h"
#include "convert/UTableStruct.h"
#include "foundation/UTimeUtil.h"

#include <QDir>
#include <QFileInfo>

TFileWriter::TFileWriter() = default;

TFileWriter::~TFileWriter() = default;

void TFileWriter::SetFileName(const QString &fileName)
{
    FFileName = fileName;
    // Expanded once, so a name with #ss# keeps meaning the same file until the name is set again.
    FExpandedFileName = ExpandDateMacros(fileName);
}

QString TFileWriter::GetTargetDescription() const
{
    return QStringLiteral("To File: ") + FExpandedFileName;
}

void TFileWriter::InitBySourceTableStruct(TTableStruct *sourceStruct)
{
    FTableName = sourceStruct->TableName;
    FSourceFieldNames = sourceStruct->FieldNames.ToStringList();
    FFieldTypes.clear();
    // The structure keeps its types by column name; every named column that
    // has one is copied, under the name the columns are written by.
    QStringList names = FSourceFieldNames;
    names += sourceStruct->AllFieldNames.ToStringList();
    for (const QString &name : std::as_const(names)) {
        if (!name.isEmpty() && !FFieldTypes.contains(name) && sourceStruct->HasFieldType(name))
            FFieldTypes.insert(name, sourceStruct->FieldType(name));
    }
}

void TFileWriter::SetDestOptions(TDestOptions *options)
{
    FDestOptions = options;
    // Copies the names, so items added to the options later do not reach the header; null options
    // empty it.
    FFieldNames = options ? options->ItemNames() : QStringList();
}

void TFileWriter::EnsureFolder() const
{
    // A bare file name gives the folder ".", which is a directory already, so nothing is created.
    const QString folder = QFileInfo(FExpandedFileName).path();
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return;
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Cannot create folder \"%1\"").arg(QDir::toNativeSeparators(folder)));
}
