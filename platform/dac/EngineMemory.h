// The engine library's memory. A copy takes and gives back several small
// blocks of the library for every row (the write's cursors, its record), and
// the C library's allocator makes each of them a round trip through its
// arenas. Here the small blocks a thread gives back are kept for its next
// requests of the same size, up to a quarter of a megabyte a thread;
// everything else goes to the C library as before.
#pragma once

struct sqlite3_mem_methods;

namespace dac {

// The allocator itself, as the engine library calls it.
const sqlite3_mem_methods &EngineMemoryMethods();

// Sets the engine library to allocate so; false when the library refused
// because it was already in use (its own allocator then stays). Called by
// ConfigureEngineLibrary before the first database.
bool InstallEngineMemory();

}  // namespace dac
