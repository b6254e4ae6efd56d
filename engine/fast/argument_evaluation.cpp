// The evaluation of function arguments: pieces of a text that hold no comma, evaluated on
// copies of their texts, with the outcomes reused where they are provably the same: by place in
// the outermost text (pieces_by_place.cpp), by text (outcome_memo.cpp), and along the functions
// that a piece begins with (function_chains.cpp).
#include <cstring>

#include "engine/fast/engine_layers.h"
#include "engine/fast/flat_evaluation.h"
#include "engine/fast/flat_state.h"
#include "engine/fast/function_chains.h"
#include "engine/fast/outcome_memo.h"
#include "engine/fast/pieces_by_place.h"
#include "engine/operator_index.h"

namespace {

// The phase under which an evaluation's start is kept. A text that begins with no sign and with
// no name of priority 3 is passed over at index 0 and goes on at index 1: its start is the same
// state as a restart of that pass on the same text, and is kept as one.
std::uint8_t startPhase(const char* s, std::int32_t len) {
    if (s[0] == '-' || s[0] == '?') return 0;
    const std::int32_t row = matchOperatorAtIn(s, len, 0);
    return row >= 0 && g_operatorTable.rows[row].priority == 3 ? 0 : 3;
}

}  // namespace

// A piece that is evaluated as a whole: from the memo, or on a copy of its text.
[[gnu::noinline]] double evaluatePiece(EngineContext& c, const char* src, std::int32_t len) {
    if (len == 0) return 0.0;  // the empty text reads 0 and makes no step
    const bool memo = c.layers.outcomeMemo;
    const MemoKey key = memo ? makeMemoKey(src, len, startPhase(src, len)) : MemoKey{};
    const MemoHit hit = memo ? findOutcome(c.caches.memo, key) : MemoHit{false, false, 0.0};
    if (hit.found) {
        if (hit.setsFlag) setPointFailed();
        return hit.value;
    }
    ExprText copy;
    std::memcpy(copy.chars, src, static_cast<std::size_t>(len));
    copy.chars[len] = 0;
    // The flag is cleared around the call to learn whether this text sets it.
    const unsigned char before = g_pointFailed;
    g_pointFailed = 0;
    const double value = evaluateArgumentText(c, copy);
    const bool setsFlag = g_pointFailed != 0;
    g_pointFailed = before | g_pointFailed;
    if (memo) rememberOutcome(c.caches.memo, key, keepKeyText(c.caches.memo, key), value, setsFlag);
    return value;
}

// One argument piece [begin, end) of the text of f (it holds no comma), evaluated on a copy of
// its text. In a piece in which no argument list can close early, one that begins with a function
// name is that function applied to the rest of the piece after the character taken as its bracket,
// and so on inward: such a chain is followed without copying its texts (function_chains.cpp), and
// the same piece met again before the text changes is not evaluated again (pieces_by_place.cpp).
double evaluateArgument(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    double value = 0.0;
    if (findPieceByPlace(f, begin, end, value)) return value;
    const unsigned char before = g_pointFailed;
    g_pointFailed = 0;
    if (!evaluateFunctionChain(f, begin, end, value))
        value = evaluatePiece(f.c, f.text.chars + begin, end - begin);
    keepPieceByPlace(f, begin, end, value);
    g_pointFailed = before | g_pointFailed;
    return value;
}
