// The bad-row file of one copy item: the rows the writer rejected, as
// comma-separated, double-quoted UTF-8 text with a byte-order mark. The file is
// made at the first rejected row and put in place at the end of the item,
// only when it holds every rejected row of the run; otherwise the rows lost
// and the reason are told (LostRowsText), and a file at that place from an
// earlier run is left as it was and never passed off as this run's.
// Each row is kept so that it can be loaded again unchanged: a null is an
// empty field without quotes (an empty text is ""), a double has the digits
// that read back to the same number, and a text that is no valid UTF-8 keeps
// its own bytes.
#pragma once

#include "convert/UConvertItemIntf.h"

#include <QString>
#include <memory>

class TDataReader;
class TTxtWriter;

// Text reduced to a name that stays inside its folder: path separators,
// characters the file system refuses and ".." become "_". Readers build their
// bad-row file names with it ("Muffin/Bread" gives "muffin_bread" after
// lower-casing).
QString SafeFileNamePart(const QString &text);

class TBadFileCreator : public TBadFileCreatorIntf
{
public:
    TBadFileCreator();
    ~TBadFileCreator() override;

    // Takes the item's reader: the file name, the header flag, the column
    // count and the column names for the header.
    void SetReader(TDataReader *reader);
    void StartCreate() override;
    // The reader's current row; failures are logged, never raised. After a
    // failure no row of this run goes into the file: each is counted lost.
    void WriteRow() override;
    bool HasRows() const override { return FRowsWritten; }
    // The file the rows went to (it may have moved to the documents folder).
    QString GetFileName() const override { return FFileName; }
    // Puts this run's rows in place; a file that got no row, or could not
    // take every row, is dropped and the file at the name stays as it was.
    void Finish() override;
    QString LostRowsText() const override;

    bool IsFileOpen() const { return FFileOpen; }
    TTxtWriter *TxtWriter() const { return FTxtWriter.get(); }

private:
    void OpenFile();
    QString SettleLocation(const QString &name) const;
    // The file cannot hold every rejected row of this run: what it took is
    // dropped and counted lost with the rest.
    void LoseFile(const QString &why);

    QString FFileName;
    bool FRowsWritten = false;
    int FRowsInFile = 0;
    int FRowsLost = 0;
    // Why the file could not be written in this run; empty while it could.
    QString FFailure;
    bool FFileOpen = false;
    TDataReader *FReader = nullptr;
    std::unique_ptr<TTxtWriter> FTxtWriter;
    int FColumnCount = 0;
};
