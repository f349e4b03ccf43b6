// The text comparison of the program's Access files: case ignored, also
// beyond ASCII, as Access compares. The engine installs it on every
// connection, and the program's SQLite extension (sqliteext/) installs the
// very same comparison into other SQLite tools, so that both agree on the
// order of every text index.
#pragma once

namespace dac {

// Compares two UTF-8 texts ignoring case beyond ASCII.
int CompareNoCase(const char *a, int na, const char *b, int nb);
// The same as an SQLite collation callback.
int CollateNoCase(void *, int na, const void *a, int nb, const void *b);

}  // namespace dac
