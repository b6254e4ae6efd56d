// What the core keeps while it evaluates, a field of the engine's context (engine_context.h):
// the names the passes in progress skipped, the evaluations' serials, where the argument lists
// of the texts end, and the caches of the shared primitives' results. Each field is one of
// three kinds, marked at the field:
//   [stamped] tagged with the serial or version of the evaluation it belongs to, so that an
//             entry of another evaluation is never taken for one of this: nothing to reset;
//   [working] a list or stack used within one call and left as it was found;
//   [kept]    a pure function of its key (a value's number text, a short operand's reading): it
//             holds across evaluations on purpose, as the next text often asks the same.
// The one exception is the error text's length, which follows the error text, not an
// evaluation: it is checked at every use and dropped at every entry, forgetErrorTextLength.
// What an accelerator keeps is its own (accelerators/).
#pragma once

#include <cstdint>

#include "engine/expr_text.h"
#include "engine/fast/core/primitive_caches.h"

// Where the argument lists of one version of a text end (list_ends.cpp).
struct ListEnds {
    std::uint32_t serial = 0;
    std::uint32_t version = 0;
    std::int32_t count = 0;
    std::int16_t at[EXPR_TEXT_SIZE];         // the brackets' places, in order
    std::int16_t closeFrom[EXPR_TEXT_SIZE];  // for each, its list's ")", or the end of the text
    std::int16_t depthBefore[EXPR_TEXT_SIZE];
};

// A name that a pass in progress skipped: where it stands, and its row.
struct SkippedName {
    std::int16_t at;
    std::int16_t row;
};
constexpr std::int32_t SKIPPED_CAPACITY = 8192;

struct CoreState {
    SkippedName skipped[SKIPPED_CAPACITY];  // [working] a stack, back to its top at each end
    std::int32_t skippedTop = 0;
    std::uint32_t serial = 0;  // [stamped] the last evaluation's, of every level
    // [stamped] the outermost text's, and the argument's evaluated last
    ListEnds listEnds[2];
    std::int16_t firstCloseOf[2 * EXPR_TEXT_SIZE + 2];  // [working] by G, offset by EXPR_TEXT_SIZE
    PrimitiveCaches primitives;                         // [kept] (see above)
};
