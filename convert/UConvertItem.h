// The copy step of a session: for the item the session selected it asks the
// source options for the reader and the destination options for the writer,
// narrows the reader to the selected rows, lets the writer learn the source
// structure, and checks the column counts once the reader is open. A session
// holds one convert item and points it at each item in turn.
#pragma once

#include "convert/UConvertItemIntf.h"

#include <memory>

class TBadFileCreator;
class TConvertMiscOptions;
class TConvertRowsSelectOptions;
class TDataReader;
class TDataWriter;
class TDestOptions;
class TPartRowDataReader;
class TSourceOptions;

class TConvertItem : public TConvertItemIntf
{
public:
    TConvertItem();
    ~TConvertItem() override;

    // Set by the session for each item; none of them is owned.
    TSourceOptions *SourceOptions = nullptr;
    TDestOptions *DestOptions = nullptr;
    TConvertRowsSelectOptions *RowsSelectOptions = nullptr;
    TConvertMiscOptions *MiscOptions = nullptr;
    // The session has more than one item.
    bool Batch = false;

    // A new run of the session begins: the writer of an earlier run is
    // forgotten, so the first item that prepares takes the writer anew.
    void StartRun();

    void Prepare() override;
    void DoAfterDataReaderOpen() override;
    // The writer may have more columns than the reader, never fewer.
    void CheckColumnCount() const;
    bool NeedConvert() const;
    int GetErrorsToAllow() const override;

    TDataReader *GetDataReader() const override { return FDataReader; }
    TDataWriter *GetDataWriter() const override { return FDataWriter; }
    TBadFileCreatorIntf *GetBadFileCreator() const override;
    TBadFileCreator *BadFileCreator() const { return FBadFileCreator.get(); }
    TDestOptions *GetDestOptions() const override { return DestOptions; }

private:
    void ConfigDataReaderWithConvertRowsSelectOptions();
    void CheckOptions() const;

    TDataReader *FDataReader = nullptr;
    std::unique_ptr<TPartRowDataReader> FPartRowReader;
    TDataWriter *FDataWriter = nullptr;
    std::unique_ptr<TBadFileCreator> FBadFileCreator;
};
