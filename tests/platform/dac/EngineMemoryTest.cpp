// The engine library's allocator: every block keeps its bytes through a
// resize across the sizes it keeps and the ones it leaves to the C library,
// says at least the size asked for, and a block may be given back on
// another thread than took it, also after that thread ended.
#include "platform/dac/AccessEngine.h"
#include "platform/dac/EngineMemory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

const sqlite3_mem_methods &methods()
{
    return dac::EngineMemoryMethods();
}

void fill(void *p, int n, unsigned char seed)
{
    auto *b = static_cast<unsigned char *>(p);
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>(seed + i * 7);
}

bool holds(const void *p, int n, unsigned char seed)
{
    const auto *b = static_cast<const unsigned char *>(p);
    for (int i = 0; i < n; ++i)
        if (b[i] != static_cast<unsigned char>(seed + i * 7))
            return false;
    return true;
}

TEST(EngineMemory, EveryBlockKeepsItsBytesThroughEachResize)
{
    // From one byte over the sizes kept per thread (to 2,048) to a page.
    const std::vector<std::pair<int, int>> resizes = {{1, 16},      {15, 17},     {100, 100},   {2000, 2048},
                                                      {2048, 2049}, {2040, 4100}, {4096, 9000}, {9000, 100},
                                                      {300, 20},    {1, 2047}};
    for (const auto &[from, to] : resizes) {
        SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
        void *p = methods().xMalloc(from);
        ASSERT_NE(p, nullptr);
        EXPECT_GE(methods().xSize(p), from);
        EXPECT_GE(methods().xRoundup(from), from);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        fill(p, from, 3);
        void *q = methods().xRealloc(p, to);
        ASSERT_NE(q, nullptr);
        EXPECT_GE(methods().xSize(q), to);
        EXPECT_TRUE(holds(q, std::min(from, to), 3));
        methods().xFree(q);
    }
}

TEST(EngineMemory, ABlockGivenBackIsTakenAgainWhole)
{
    // Given back and taken again at once: the same size is served from the
    // kept blocks, and what it held before does not matter to the next.
    std::vector<void *> blocks;
    for (int k = 0; k < 200; ++k) {
        void *p = methods().xMalloc(48 + k % 5);
        fill(p, 48, static_cast<unsigned char>(k));
        blocks.push_back(p);
    }
    for (void *p : blocks)
        methods().xFree(p);
    for (int k = 0; k < 200; ++k) {
        void *p = methods().xMalloc(48);
        ASSERT_GE(methods().xSize(p), 48);
        fill(p, 48, 9);
        EXPECT_TRUE(holds(p, 48, 9));
        blocks[size_t(k)] = p;
    }
    for (void *p : blocks)
        methods().xFree(p);
}

TEST(EngineMemory, BlocksGoBackOnAnotherThreadAlsoAfterTheirOwnEnded)
{
    std::vector<void *> taken;
    std::thread([&] {
        for (int k = 0; k < 100; ++k) {
            void *p = methods().xMalloc(64 + k);
            fill(p, 64 + k, static_cast<unsigned char>(k));
            taken.push_back(p);
        }
        // Some go back here and are kept by this thread until it ends.
        for (int k = 0; k < 10; ++k)
            methods().xFree(methods().xMalloc(500));
    }).join();
    for (int k = 0; k < 100; ++k) {
        EXPECT_TRUE(holds(taken[size_t(k)], 64 + k, static_cast<unsigned char>(k)));
        methods().xFree(taken[size_t(k)]);
    }
}

TEST(EngineMemory, TheProgramsEngineLibraryAllocatesSo)
{
    // Before this process's first database; the library then rounds every
    // small request to the allocator's sizes of 16 bytes.
    dac::ConfigureEngineLibrary();
    void *p = sqlite3_malloc(100);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(sqlite3_msize(p), 112u);
    sqlite3_free(p);
}

}  // namespace
