// The registration table of the fast engine's accelerators: each one's hooks set in the
// context, and each one's own state, owned by whoever owns the context.
#pragma once

#include "engine/fast/accelerators/chain_flag_proof.h"
#include "engine/fast/accelerators/function_chains.h"
#include "engine/fast/accelerators/outcome_memo.h"
#include "engine/fast/accelerators/pieces_by_place.h"
#include "engine/fast/accelerators/plans/formula_plan_cache.h"
#include "engine/fast/accelerators/rescan_proof.h"
#include "engine/fast/accelerators/resume_scan.h"
#include "engine/fast/core/engine_context.h"

struct AcceleratorStates {
    MemoState memo;
    PiecesState pieces;
    RescanState rescan;
    FlagBoundState flagBound;
    ChainState chains;
    FormulaPlanCache plans;
};

// Every accelerator of the table registered in `c`, its state in `states`.
void registerAccelerators(EngineContext& c, AcceleratorStates& states);
