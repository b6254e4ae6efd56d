// The keys of texts (text_keys.h).
#include "engine/fast/core/text_keys.h"

#include <cstring>

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// Eight bytes into the lane that the word's place from the end selects: two independent lanes,
// as texts can be long and every lookup hashes a whole text.
void takeWord(SuffixHasher& hasher) {
    std::uint64_t word;
    std::memcpy(&word, hasher.end - 8 * (hasher.words + 1), sizeof word);
    std::uint64_t& lane = hasher.lanes[hasher.words & 1];
    lane = (lane ^ word) * kMultiplier;
    lane ^= lane >> 29;
    ++hasher.words;
}

}  // namespace

SuffixHasher startSuffixHash(const char* end) {
    return {end, 0, {kMultiplier, 0xC4CEB9FE1A85EC53ull}};
}

MemoKey suffixKey(SuffixHasher& hasher, const char* begin, std::uint8_t phase) {
    const auto len = static_cast<std::int32_t>(hasher.end - begin);
    if ((hasher.words & 1) != 0 && 8 * (hasher.words + 1) <= len) takeWord(hasher);
    // Then two words a round, one into each lane, while both fit.
    std::uint64_t a = hasher.lanes[0];
    std::uint64_t b = hasher.lanes[1];
    std::int32_t words = hasher.words;
    for (; 8 * (words + 2) <= len; words += 2) {
        std::uint64_t first;
        std::uint64_t second;
        std::memcpy(&first, hasher.end - 8 * (words + 1), sizeof first);
        std::memcpy(&second, hasher.end - 8 * (words + 2), sizeof second);
        a = (a ^ first) * kMultiplier;
        b = (b ^ second) * kMultiplier;
        a ^= a >> 29;
        b ^= b >> 29;
    }
    hasher.lanes[0] = a;
    hasher.lanes[1] = b;
    hasher.words = words;
    if (8 * (hasher.words + 1) <= len) takeWord(hasher);
    // The bytes before the last whole word, with the length and the phase, end the hash.
    const std::int32_t headLength = len - 8 * hasher.words;
    std::uint64_t head = 0;
    if (len >= 8) {
        // Eight bytes of the text from its begin, with those of the last whole word masked off.
        std::memcpy(&head, begin, sizeof head);
        head &= headLength == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * headLength);
    } else {
        std::memcpy(&head, begin, static_cast<std::size_t>(headLength));
    }
    a = (hasher.lanes[0] ^ head) * kMultiplier;
    b = (hasher.lanes[1] ^ static_cast<std::uint64_t>(len) ^ (std::uint64_t{phase} << 32)) *
        kMultiplier;
    const std::uint64_t h = (a ^ (b >> 17) ^ (b << 13)) * 0xFF51AFD7ED558CCDull;
    return {begin, len, phase, static_cast<std::uint32_t>(h ^ (h >> 32))};
}

MemoKey makeMemoKey(const char* text, std::int32_t len, std::uint8_t phase) {
    SuffixHasher hasher = startSuffixHash(text + len);
    return suffixKey(hasher, text, phase);
}
