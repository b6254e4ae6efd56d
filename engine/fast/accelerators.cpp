// The registration table: every accelerator of the fast engine, each a file (or a folder) of
// accelerators/ that owns its state and knows the core's interface only. Deleting one is
// deleting its line here, its files and its switch: the hooks it set stay empty, and the core
// makes the literal steps there.
#include "engine/fast/accelerators.h"

#include <iterator>

namespace {

struct Registration {
    const char* name;  // its switch's, as ENGINE_LAYER_SWITCHES names it
    void (*registerHooks)(AcceleratorHooks& hooks);
};

constexpr Registration ACCELERATORS[] = {
    {"plans", registerPlans},
    {"resume scan", registerResumeScan},
    {"rescan proof", registerRescanProof},
    {"flag bound", registerFlagBound},
    {"outcome memo", registerOutcomeMemo},
    {"pieces by place", registerPiecesByPlace},
    {"function chains", registerFunctionChains},
};
static_assert(std::size(ACCELERATORS) <= AcceleratorHooks::MOST_STARTS,
              "every accelerator may need to be told of a new outermost evaluation");

}  // namespace

void registerAccelerators(EngineContext& c, AcceleratorStates& states) {
    c.hooks = AcceleratorHooks{};
    for (const Registration& accelerator : ACCELERATORS) accelerator.registerHooks(c.hooks);
    c.memo = &states.memo;
    c.pieces = &states.pieces;
    c.rescan = &states.rescan;
    c.flagBound = &states.flagBound;
    c.chains = &states.chains;
    c.plans = &states.plans;
}
