/*
 * Makes the readers, writers and date-format parsers that suit one connection. The kind is worked
 * out from the provider name on each call, and a class name composed from it is used to create the
 * object by name. The connection is a borrowed pointer, handed to each reader and writer made
 * here.
 */
#include "database/UDBConvertObjectFactory.h"

#include "platform/rtl/SysUtils.h"
#include "database/UDBReadSettings.h"
#include "database/UDBUtil.h"
#include "formats/UDateFormatParser.h"
#include "foundation/URttiUtil.h"
#include "database/UUniDBReader.h"
#include "database/UUniDBWriter.h"
#include "platform/dac/Uni.h"

TDBConvertObjectFactory::TDBConvertObjectFactory() = default;
TDBConvertObjectFactory::~TDBConvertObjectFactory() = default;

QString TDBConvertObjectFactory::GetDBType() const
{
    return Connection ? NormalizeDBType(Connection->ProviderName()) : QString();
}

std::unique_ptr<TDBReader> TDBConvertObjectFactory::CreateReader() const
{
    std::unique_ptr<TDBReader> reader = NewReader();
    const int n = TDBReadSettings::ReadBuffer();
    reader->SetFetchRows(n >= 1 && n <= 65535 ? n : 50);
    return reader;
}

std::unique_ptr<TDBReader> TDBConvertObjectFactory::NewReader() const
{
    std::unique_ptr<TDBReader> reader;
    const QString kind = GetDBType();
    // DB2 alone has its reader created by name; every other kind, and the empty kind of a missing
    // connection, gets the shared TUniDBReader.
    if (kind == QLatin1String("DB2"))
        reader = TRttiUtil::CreateObjectAs<TDBReader>(GetDBClassName(kind, QStringLiteral("Reader")));
    else
        reader = std::make_unique<TUniDBReader>();
    auto *uni = dynamic_cast<TUniDBReader *>(reader.get());
    if (!uni)
        TRttiUtil::RaiseCastError(QStringLiteral("TDBReader"), QStringLiteral("TUniDBReader"), reader->ClassName());
    uni->SetConnection(Connection);
    return reader;
}

std::unique_ptr<TDBWriter> TDBConvertObjectFactory::CreateWriter() const
{
    std::unique_ptr<TDBWriter> writer =
        TRttiUtil::CreateObjectAs<TDBWriter>(GetDBClassName(GetDBType(), QStringLiteral("Writer")));
    auto *uni = dynamic_cast<TUniDBWriter *>(writer.get());
    // Creation by name promises just a TDBWriter, but SetConnection is called on a TUniDBWriter,
    // so any other class stops here with an error naming it.
    if (!uni)
        TRttiUtil::RaiseCastError(QStringLiteral("TDBWriter"), QStringLiteral("TUniDBWriter"), writer->ClassName());
    uni->SetConnection(Connection);
    return writer;
}

std::unique_ptr<TDateFormatParser> TDBConvertObjectFactory::CreateDateFormatParser(const QString &kind)
{
    std::unique_ptr<TDateFormatParser> parser =
        TRttiUtil::CreateObjectAs<TDateFormatParser>(GetDBClassName(kind, QStringLiteral("DateFormatParser")));
    // A parser that is already initialised is left alone, so Init does not run a second time.
    if (!parser->IsInitialized())
        parser->Init();
    return parser;
}
