// The key table of the reader's large-object options: the export flags it
// extends and its own keys are saved, loaded and compared.
#include "database/UBlobUnloadOptions.h"
#include "tests/support/SessionKeysCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(SessionKeys, BlobUnloadOptions)
{
    using T = TBlobUnloadOptions;
    testsupport::ExpectEveryKeyRoundTrips<T>(
        [](T &o) {
            o.ExportBlob = true;
            o.ExportClob = true;
            o.ToSeparateFile = true;
            o.FolderRoot = "/tmp/blobs";
            o.FolderFileCount = 50;
        },
        {{"ExportBlob", [](T &o) { o.ExportBlob = false; }},
         {"ExportClob", [](T &o) { o.ExportClob = false; }},
         {"ToSeparateFile", [](T &o) { o.ToSeparateFile = false; }},
         {"FolderRoot", [](T &o) { o.FolderRoot = "/tmp/other"; }},
         {"FolderFileCount", [](T &o) { o.FolderFileCount = 1000; }}});
}

} // namespace
