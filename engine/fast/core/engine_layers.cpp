/*
 * Ties each layer's name to its switch through a member pointer, so one loop can clear them all.
 */
#include "engine/fast/core/engine_layers.h"

#include <iterator>

const EngineLayerSwitch ENGINE_LAYER_SWITCHES[] = {
    {"plans", &EngineLayers::plans},
    {"resume scan", &EngineLayers::resumeScan},
    {"rescan proof", &EngineLayers::rescanProof},
    {"flag bound", &EngineLayers::flagBound},
    {"outcome memo", &EngineLayers::outcomeMemo},
    {"pieces by place", &EngineLayers::piecesByPlace},
    {"function chains", &EngineLayers::functionChains},
};
// Counted here because the header declares the array without its bound.
const std::size_t ENGINE_LAYER_COUNT = std::size(ENGINE_LAYER_SWITCHES);

EngineLayers allLayersOff() {
    // The defaults are all on, so a switch left out of the table would stay on.
    EngineLayers layers;
    for (const EngineLayerSwitch& layer : ENGINE_LAYER_SWITCHES) layers.*layer.on = false;
    return layers;
}
