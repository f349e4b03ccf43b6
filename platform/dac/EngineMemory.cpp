#include "platform/dac/EngineMemory.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace dac {

namespace {

// Every block starts with its usable size, in a header that keeps the C
// library's 16-byte alignment for what follows.
constexpr std::size_t kHeader = 16;
// Small blocks come in sizes of 16, 32, ... kLargestKept bytes; a thread
// keeps given-back blocks up to kKeptBytes in all.
constexpr std::size_t kStep = 16;
constexpr std::size_t kLargestKept = 2048;
constexpr std::size_t kSizes = kLargestKept / kStep;
constexpr std::size_t kKeptBytes = 256 * 1024;

std::size_t usableOf(const void *p)
{
    std::size_t usable;
    std::memcpy(&usable, static_cast<const unsigned char *>(p) - kHeader, sizeof usable);
    return usable;
}

void *fromSystem(std::size_t usable)
{
    auto *base = static_cast<unsigned char *>(std::malloc(kHeader + usable));
    if (!base)
        return nullptr;
    std::memcpy(base, &usable, sizeof usable);
    return base + kHeader;
}

void toSystem(void *p)
{
    std::free(static_cast<unsigned char *>(p) - kHeader);
}

void *nextOf(void *block)
{
    void *next;
    std::memcpy(&next, block, sizeof next);
    return next;
}

// The blocks a thread gave back, per size a list linked through their
// first bytes. Plain data, so that every request reaches it directly; the
// thread's TBlocksOwner, made as the first block is kept, gives the blocks
// to the C library as the thread ends and closes the lists (Bytes full), so
// that a block given back after that goes to the C library at once.
struct TKeptBlocks
{
    void *Head[kSizes];
    std::size_t Bytes;
    bool Owned;
};

thread_local TKeptBlocks t_keptBlocks = {};

struct TBlocksOwner
{
    ~TBlocksOwner()
    {
        TKeptBlocks &kept = t_keptBlocks;
        kept.Bytes = kKeptBytes;
        for (void *&head : kept.Head) {
            while (void *block = head) {
                head = nextOf(block);
                toSystem(block);
            }
        }
    }
};

void ownKeptBlocks()
{
    thread_local TBlocksOwner owner;
    t_keptBlocks.Owned = true;
}

// The index of the small size that holds n bytes (0 < n <= kLargestKept).
std::size_t sizeIndex(std::size_t n)
{
    return (n - 1) / kStep;
}

std::size_t roundUp(std::size_t n)
{
    if (n == 0)
        n = 1;
    return n <= kLargestKept ? (sizeIndex(n) + 1) * kStep : (n + 7) & ~std::size_t(7);
}

void *engineMalloc(int n)
{
    const std::size_t usable = roundUp(std::size_t(n));
    if (usable <= kLargestKept) {
        TKeptBlocks &kept = t_keptBlocks;
        const std::size_t k = sizeIndex(usable);
        if (void *block = kept.Head[k]) {
            kept.Head[k] = nextOf(block);
            kept.Bytes -= usable;
            return block;
        }
    }
    return fromSystem(usable);
}

void engineFree(void *p)
{
    if (!p)
        return;
    const std::size_t usable = usableOf(p);
    TKeptBlocks &kept = t_keptBlocks;
    if (usable <= kLargestKept && kept.Bytes + usable <= kKeptBytes) {
        if (!kept.Owned)
            ownKeptBlocks();
        const std::size_t k = sizeIndex(usable);
        std::memcpy(p, &kept.Head[k], sizeof(void *));
        kept.Head[k] = p;
        kept.Bytes += usable;
        return;
    }
    toSystem(p);
}

void *engineRealloc(void *p, int n)
{
    const std::size_t usable = usableOf(p);
    const std::size_t wanted = roundUp(std::size_t(n));
    if (wanted <= usable)
        return p;
    if (usable > kLargestKept) {
        // Large to larger: the C library may grow the block where it is.
        auto *base =
            static_cast<unsigned char *>(std::realloc(static_cast<unsigned char *>(p) - kHeader, kHeader + wanted));
        if (!base)
            return nullptr;
        std::memcpy(base, &wanted, sizeof wanted);
        return base + kHeader;
    }
    void *q = engineMalloc(int(wanted));
    if (!q)
        return nullptr;
    std::memcpy(q, p, usable);
    engineFree(p);
    return q;
}

int engineSize(void *p)
{
    return p ? int(usableOf(p)) : 0;
}

int engineRoundup(int n)
{
    return int(roundUp(std::size_t(n)));
}

int engineInit(void *)
{
    return SQLITE_OK;
}

void engineShutdown(void *) {}

}  // namespace

const sqlite3_mem_methods &EngineMemoryMethods()
{
    static const sqlite3_mem_methods methods = {engineMalloc,  engineFree, engineRealloc,  engineSize,
                                                engineRoundup, engineInit, engineShutdown, nullptr};
    return methods;
}

bool InstallEngineMemory()
{
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &EngineMemoryMethods()) == SQLITE_OK;
}

}  // namespace dac
