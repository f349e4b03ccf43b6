// The replace routine for large texts (generated SQL): one search pass, one
// allocation of the result.
#pragma once

#include <QString>

// Flags: 1 = replace every occurrence (else the first only), 2 = ignore
// letter case. Matches never overlap. An empty text or an empty old pattern
// gives the text unchanged.
constexpr int rfExReplaceAll = 1;
constexpr int rfExIgnoreCase = 2;
QString StringReplaceEx(const QString &text, const QString &oldPattern, const QString &newPattern, int flags);

// 1-based position of the pattern at or after the 1-based start; 0 when the
// pattern or the text is empty, the start is below 1 or the pattern does not
// fit into the rest of the text.
int FastPos(const QString &pattern, const QString &text, int start);
