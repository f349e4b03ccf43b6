// Makes the readers, writers and date-format parsers of one database side.
// The application makes one per side and publishes them for the source and
// destination options.
#pragma once

#include "platform/rtl/RtlObject.h"

#include <QString>
#include <memory>

class TDBReader;
class TDBWriter;
class TDateFormatParser;
class TUniConnection;

class TDBConvertObjectFactory : public TObject
{
public:
    TDBConvertObjectFactory();
    ~TDBConvertObjectFactory() override;

    void SetConnection(TUniConnection *connection) { Connection = connection; }
    TUniConnection *GetConnection() const { return Connection; }
    // The kind word of the connection's provider ("Access").
    QString GetDBType() const;

    // A reader on the connection whose fetch size is the settings file's
    // ReadBuffer when it lies in 1 to 65535, else 50.
    std::unique_ptr<TDBReader> CreateReader() const;
    std::unique_ptr<TDBReader> NewReader() const;
    // The kind's writer ("UAccessWriter.TAccessWriter") on the connection.
    std::unique_ptr<TDBWriter> CreateWriter() const;
    // The kind's date-format parser ("UAccessDateFormatParser.TAccessDateFormatParser").
    static std::unique_ptr<TDateFormatParser> CreateDateFormatParser(const QString &kind);

private:
    TUniConnection *Connection = nullptr;
};
