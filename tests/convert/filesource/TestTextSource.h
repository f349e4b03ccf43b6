// The test format of the file sources (no format ships with the program):
// comma separated text whose first line names the columns.
#pragma once

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "convert/filesource/UFileLineCountCache.h"
#include "convert/filesource/UFileReader.h"
#include "convert/filesource/UFileSourceOptions.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

namespace filesourcetest {

// A reader of comma separated text: the first line names the columns. Its
// row count comes from the process-wide line count cache while the file is
// unchanged since it was counted.
class TTestTextReader : public TFileReader
{
public:
    int CountedFiles = 0;

    void Open() override
    {
        Close();
        QFile file(FFilePath);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw Exception(QStringLiteral("Cannot open ") + FFilePath);
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        FColumnNames = lines.value(0).split(QLatin1Char(','));
        for (int i = 1; i < lines.size(); ++i)
            FRows << lines.at(i).split(QLatin1Char(','));
        FRowNo = 1;
    }
    void Close() override
    {
        FRows.clear();
        FRowNo = 0;
    }
    void GotoIndex(int row) override { FRowNo = row; }
    bool HasNext() const override { return FRowNo >= 1 && FRowNo <= FRows.size(); }
    void Next() override { ++FRowNo; }
    QString GetFileValue(int column) const override { return FRows.value(FRowNo - 1).value(column); }

    int RowCount() const override
    {
        TStringList &counts = TFileLineCountCache::LineCounts();
        TStringList &stamps = TFileLineCountCache::FileStamps();
        const QString stamp = QString::number(QFileInfo(FFilePath).lastModified().toMSecsSinceEpoch());
        if (counts.IndexOfName(FFilePath) >= 0 && stamps.Values(FFilePath) == stamp)
            return counts.Values(FFilePath).toInt() - 1;
        QFile file(FFilePath);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        int lines = 0;
        while (!file.atEnd())
            if (!file.readLine().trimmed().isEmpty())
                ++lines;
        ++const_cast<TTestTextReader *>(this)->CountedFiles;
        counts.SetValues(FFilePath, QString::number(lines));
        stamps.SetValues(FFilePath, stamp);
        return lines - 1;
    }

private:
    QList<QStringList> FRows;
};

class TTestTextSourceOptions : public TFileSourceOptions
{
public:
    std::unique_ptr<TDataReader> CreateDataReader() override { return std::make_unique<TTestTextReader>(); }
    TTestTextReader *TextReader() const { return static_cast<TTestTextReader *>(Reader()); }
};

} // namespace filesourcetest
