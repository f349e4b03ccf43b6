/*
 * Declares the two large-object flags as session keys and copies them between option objects. The
 * key table is built on first use and shared by all instances.
 */
#include "convert/ULobConvertOptions.h"


TLobConvertOptions::TLobConvertOptions() = default;
TLobConvertOptions::~TLobConvertOptions() = default;

void TLobConvertOptions::Assign(const TLobConvertOptions &other)
{
    // Copied by hand, not through Keys(), so a new flag has to be added in both places.
    ExportClob = other.ExportClob;
    ExportBlob = other.ExportBlob;
}

const TSessionKeys<TLobConvertOptions> &TLobConvertOptions::Keys()
{
    using T = TLobConvertOptions;
    // Blob first: the order of the keys in existing session files.
    static const TSessionKeys<T> keys = TSessionKeys<T>()
                                            .Key(QStringLiteral("ExportBlob"), &T::ExportBlob, FlagKeyForm(false))
                                            .Key(QStringLiteral("ExportClob"), &T::ExportClob, FlagKeyForm(false));
    return keys;
}
