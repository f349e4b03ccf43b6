// The key tables of the data file and the folder destinations: every declared
// key is saved, loaded and compared.
#include "tests/support/SessionKeysCheck.h"
#include "wizards/filedest/UFileDestOptions.h"
#include "wizards/filedest/UFolderContainOptions.h"

#include <gtest/gtest.h>

using testsupport::ExpectEveryKeyRoundTrips;

namespace {

TEST(SessionKeys, DestFileOptions)
{
    using T = TDestFileOptions;
    ExpectEveryKeyRoundTrips<T>(
        [](T &o) {
            o.DestFile = "/tmp/orders.csv";
            o.Encoding = "UTF-8";
        },
        {{"DestFile", [](T &o) { o.DestFile = "/tmp/items.csv"; }}, {"Encoding", [](T &o) { o.Encoding = "ANSI"; }}});
}

TEST(SessionKeys, DestFolderOptions)
{
    using T = TDestFolderOptions;
    ExpectEveryKeyRoundTrips<T>(
        [](T &o) {
            o.DestFolder = "/tmp/out";
            o.Encoding = "Unicode";
        },
        {{"DestFolder", [](T &o) { o.DestFolder = "/tmp/other"; }}, {"Encoding", [](T &o) { o.Encoding = "ANSI"; }}});
}

} // namespace
