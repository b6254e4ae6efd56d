// Layer "flag first" (g_engineLayers.flagFirst), in evaluateFlagFirst and g_unusedArgumentsLeft,
//   which the function step and the names met again read; the outermost evaluation tries it
//   first.
// Replaces: the evaluation of a skipped step's arguments in a first evaluation of the outermost
//   text.
// Same outcome because:
//   1. Those arguments are evaluated only for the flag: their values are not used, their texts
//      are copies and they append no message (they hold no comma).
//   2. So the first evaluation gives the value, the text and the messages; when it sets the flag
//      that is the flag too, and otherwise the evaluation is made again with them.
// Assumes of the vocabulary: nothing.
// Covered by: EngineLayersOff.*/flag_first_off, EngineLiteralEquivalence.TrickyFormulas.
#include "engine/fast/flag_first.h"

#include <cstdint>
#include <cstring>

#include "engine/evaluate_formula.h"
#include "engine/fast/engine_layers.h"
#include "engine/fast/flat_state.h"
#include "engine/fast/primitive_caches.h"

bool g_unusedArgumentsLeft = false;

bool evaluateFlagFirst(ExprText& text, double& value) {
    // The arguments of a skipped step are evaluated only for the flag: their values are not used
    // and no text changes with them. So a first evaluation without them gives the value, the
    // text and the messages, and when the steps it does make set the flag, the flag as well;
    // only when they leave it clear is the evaluation made again with them. A step is skipped
    // only for an argument list that holds a comma.
    if (!g_engineLayers.flagFirst || g_pointFailed != 0 ||
        std::memchr(text.chars, ',', strnlen(text.chars, FLAT_TEXT_CAPACITY)) == nullptr) {
        return false;
    }
    const ExprText original = text;
    const std::int32_t messages = errorTextLengthCached();
    const FlatMessageLog logged =
        flatMessageLog() != nullptr ? *flatMessageLog() : FlatMessageLog{};
    g_unusedArgumentsLeft = true;
    value = evaluateOutermost(text, false);
    g_unusedArgumentsLeft = false;
    if (g_pointFailed != 0) return true;
    text = original;
    truncateErrorTextCached(messages);
    if (flatMessageLog() != nullptr) *flatMessageLog() = logged;
    value = evaluateOutermost(text, true);
    return true;
}
