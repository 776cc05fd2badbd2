// The roots of unity of the FFT, and the one set of them that a run shares.
//
// The transform splits a polynomial modulo u^m - r into its residues modulo u^(m/2) - sqrt(r) and
// u^(m/2) + sqrt(r), again and again. The moduli form a binary tree, numbered so that node k has
// the children 2k and 2k + 1, and a node's r does not depend on m. So one array in that order
// serves all lengths, a short transform reads only its beginning, and every pass reads it forwards.
//
// The lengths 2^k start from node 1 of their table, where r = i. The lengths 3 * 2^k start from
// nodes 3, 4 and 5 of theirs, the three cube roots of i.

#pragma once

#include "platform/types.h"

namespace vandrelith {

struct Root {
  double re;
  double im;
};

// What a radix-4 step needs at a node: w, w^2 and w^3, where w^4 = r.
struct Twiddles {
  Root w1;
  Root w2;
  Root w3;
};

struct TwiddleTables {
  u32 max_code;  // the longest transform served; 0 for none
  Twiddles* pow2;
  Twiddles* radix3;
};

// Built before a run starts its threads, and only read by them. Null between runs.
extern TwiddleTables* twiddle_tables;

// No run needs longer transforms than the square of so many words does.
inline constexpr u64 twiddles_max_words = 500000;

// Makes twiddle_tables exist and cover squares of min(n, twiddles_max_words) words. Tables only
// ever grow. A product that they do not cover is still right, but slower.
void twiddles_init(u64 n);

// Releases twiddle_tables, if any, and sets it to null.
void twiddles_free();

// The bytes of the tables that twiddles_init(n) makes where there were none.
u64 twiddles_bytes(u64 n);

// Makes a record, which starts out as zeros, serve every length up to `code`. Stops the program
// when memory is short.
void twiddles_ensure(TwiddleTables* tables, u32 code);
void twiddles_release(TwiddleTables* tables);

inline bool twiddles_cover(const TwiddleTables* tables, u32 code) {
  return tables != nullptr && code <= tables->max_code;
}

}  // namespace vandrelith
