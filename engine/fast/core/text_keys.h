// Keys of texts for the tables that keep outcomes by text: a text, its length, the phase of the
// evaluation it stands for, and a hash of all three. The hash is built from the text's end, so
// that the keys of texts that end at one place cost only the bytes each adds.
#pragma once

#include <cstdint>

struct MemoKey {
    const char* text;
    std::int32_t len;
    std::uint8_t phase;
    std::uint32_t hash;
};

struct MemoHit {
    bool found;
    bool setsFlag;
    double value;
};

MemoKey makeMemoKey(const char* text, std::int32_t len, std::uint8_t phase);

// Keys of texts that all end at one place, taken from the shortest to the longest: a text's hash
// is built from its end, so each key costs only the bytes that the previous one did not have.
struct SuffixHasher {
    const char* end;
    std::int32_t words;  // whole eight-byte words taken in so far, counted from the end
    std::uint64_t lanes[2];
};
SuffixHasher startSuffixHash(const char* end);
// The key of the text from `begin` to the hasher's end; `begin` must not lie after the begin of
// the text of the previous key taken from the same hasher.
MemoKey suffixKey(SuffixHasher& hasher, const char* begin, std::uint8_t phase);
