// Where the argument lists of a flat text end, and whether it holds brackets at all: asked by
// the function step, the function chains and the rescan proof, for the same versions of the
// same texts again and again, so each answer is worked out once per version.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/fast/core/core_state.h"
#include "engine/fast/core/flat_state.h"

std::int8_t knowBrackets(FlatEvaluation& f) {
    if (f.brackets < 0) {
        // Rewrites never bring a bracket in, so a text without one stays without.
        const std::size_t n = static_cast<std::size_t>(f.len);
        const char* s = f.text.chars;
        f.brackets = std::memchr(s, '(', n) != nullptr || std::memchr(s, ')', n) != nullptr;
    }
    return f.brackets;
}

namespace {

// Calls each(q) for the places q in [from, len) of s that hold a bracket, in order, until it
// gives false. The texts run to hundreds of bytes with brackets all over them: eight bytes are
// looked at a time, each word's brackets marked at once.
template <typename Each>
void forEachBracket(const char* s, std::int32_t from, std::int32_t len, Each each) {
    constexpr std::uint64_t kLows = 0x0101010101010101ull;
    constexpr std::uint64_t kSevens = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kOpens = kLows * static_cast<unsigned char>('(');
    std::int32_t q = from;
    if constexpr (std::endian::native == std::endian::little) {
        for (; q + 8 <= len; q += 8) {
            std::uint64_t word;
            std::memcpy(&word, s + q, sizeof word);
            // "(" and ")" differ in their lowest bit alone: both become zero bytes, and the top
            // bit of each zero byte is set, exactly.
            const std::uint64_t x = (word ^ kOpens) & ~kLows;
            std::uint64_t marks = ~(((x & kSevens) + kSevens) | x | kSevens);
            for (; marks != 0; marks &= marks - 1) {
                if (!each(q + std::countr_zero(marks) / 8)) return;
            }
        }
    }
    for (; q < len; ++q) {
        if ((s[q] == '(' || s[q] == ')') && !each(q)) return;
    }
}

// Where the argument list from each place of one version of a text ends. Before q, G(q) counts
// the ")" minus the "(": a scan for the closing bracket from p, whose depth before q is
// G(q) - G(p), ends at the first ")" at or after p with G(q) = G(p) - 1. So one pass from the
// end, keeping the first ")" of each G met, gives every place's end at once. A scan from p ends
// where the scan from the first bracket at or after p does, so only the brackets are listed.
// Kept for the outermost text and for the argument evaluated last, each by serial and version:
// the names met again after a step ask about the same version.
void workOutListEnds(CoreState& c, const char* s, std::int32_t len, ListEnds& ends) {
    std::int16_t* firstCloseOf = c.firstCloseOf;  // by G, offset by EXPR_TEXT_SIZE
    std::int32_t g = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
    ends.count = 0;
    forEachBracket(s, 0, len, [&](std::int32_t q) {
        ends.at[ends.count] = static_cast<std::int16_t>(q);
        ends.depthBefore[ends.count++] = static_cast<std::int16_t>(g);
        g += s[q] == ')' ? 1 : -1;
        low = std::min(low, g);
        high = std::max(high, g);
        return true;
    });
    std::fill(firstCloseOf + (EXPR_TEXT_SIZE + low - 1), firstCloseOf + (EXPR_TEXT_SIZE + high + 1),
              static_cast<std::int16_t>(len));
    for (std::int32_t k = ends.count - 1; k >= 0; --k) {
        const std::int32_t depth = ends.depthBefore[k] + EXPR_TEXT_SIZE;
        if (s[ends.at[k]] == ')') firstCloseOf[depth] = ends.at[k];
        ends.closeFrom[k] = firstCloseOf[depth - 1];
    }
}

std::int32_t closeIn(const ListEnds& ends, std::int32_t open, std::int32_t len) {
    const std::int16_t* next = std::lower_bound(ends.at, ends.at + ends.count, open);
    return next == ends.at + ends.count ? len : ends.closeFrom[next - ends.at];
}

}  // namespace

std::int32_t listCloseFrom(FlatEvaluation& f, std::int32_t open) {
    if (open >= f.len) return f.len;
    ListEnds& ends = f.c.core.listEnds[f.inArgument ? 1 : 0];
    if (ends.serial != f.serial || ends.version != f.version) {
        workOutListEnds(f.c.core, f.text.chars, f.len, ends);
        ends.serial = f.serial;
        ends.version = f.version;
    }
    return closeIn(ends, open, f.len);
}

std::int32_t scanListClose(const FlatEvaluation& f, std::int32_t open) {
    // The bracket character itself counts: a "(" there is the list's own.
    const char* s = f.text.chars;
    std::int32_t depth = 0;
    std::int32_t close = f.len;
    forEachBracket(s, open, f.len, [&](std::int32_t q) {
        if (s[q] == '(') {
            --depth;
        } else if (depth == -1) {
            close = q;
            return false;
        } else {
            ++depth;
        }
        return true;
    });
    return close;
}

bool listRunsTo(FlatEvaluation& f, std::int32_t open, std::int32_t end) {
    // A piece ends before the text does: its copy has no closing bracket where the text's lies
    // at or after its end.
    return open >= end || listCloseFrom(f, open) >= end;
}

bool pieceCanCloseList(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    if (knowBrackets(f) == 0) return false;
    const char* s = f.text.chars;
    if (f.bracketFreeVersion != f.version) {
        f.bracketFreeFrom = afterLast(f, ')');
        f.bracketFreeVersion = f.version;
    }
    // A list ends early only at a ")" after a "(" of the same piece: where every ")" comes before
    // every "(", the ")" only raise the depth and the "(" never close.
    const std::int32_t lastClose = std::min(end, f.bracketFreeFrom) - 1;
    if (begin >= lastClose || begin >= openFreeFrom(f)) return false;
    const char* open = static_cast<const char*>(
        std::memchr(s + begin, '(', static_cast<std::size_t>(lastClose - begin)));
    return open != nullptr &&
           std::memchr(open + 1, ')', static_cast<std::size_t>(s + end - open - 1)) != nullptr;
}
