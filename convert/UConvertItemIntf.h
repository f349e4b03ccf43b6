// What the record loop needs from the copy step it runs and from the bad-row
// file of that step. The session's convert item and its bad-row file creator
// implement these; the record loop is written and tested against them alone.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>

class TDataReader;
class TDataWriter;
class TDestOptions;

// The bad-row file of one item as the record loop uses it.
class TBadFileCreatorIntf : public TObject
{
public:
    ~TBadFileCreatorIntf() override;

    // A new run begins: no row written yet.
    virtual void StartCreate() = 0;
    // Writes the reader's current row (the file is made at the first row).
    // Never raises: a failing bad-row file must not stop the copy.
    virtual void WriteRow() = 0;
    // At least one row of this run is in the file (after Finish: the file
    // at GetFileName holds this run's rows).
    virtual bool HasRows() const = 0;
    // The name of the file the rows really went to.
    virtual QString GetFileName() const = 0;
    // Closes the file and deletes it when no row was written.
    virtual void Finish() = 0;
    // After Finish: why rejected rows of this run are not kept (the file
    // could not be made, written or put in place), naming the file and the
    // reason; empty when every rejected row is in the file.
    virtual QString LostRowsText() const { return QString(); }
};

// The copy step of one session item as the record loop uses it.
class TConvertItemIntf : public TObject
{
public:
    ~TConvertItemIntf() override;

    // Makes the reader and the writer for the item (source and destination
    // options prepare, the row range wraps the reader). In a many-to-one run
    // the destination is prepared for the first item, and also for a later
    // item when no writer was taken yet in this run.
    virtual void Prepare() = 0;
    // After the reader opened: the bad-row file learns the reader and the
    // column counts are checked.
    virtual void DoAfterDataReaderOpen() = 0;
    virtual TDataReader *GetDataReader() const = 0;
    virtual TDataWriter *GetDataWriter() const = 0;
    virtual TBadFileCreatorIntf *GetBadFileCreator() const = 0;
    // The misc options' errors to allow (0 = no limit).
    virtual int GetErrorsToAllow() const = 0;
    // The destination options with the many-to-one run flags.
    virtual TDestOptions *GetDestOptions() const = 0;
};
