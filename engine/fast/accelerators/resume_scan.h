// Accelerator "resume scan" (its argument is in resume_scan.cpp): where the scan goes on after a
// step, and the skipped names met again where they stand.
#pragma once

#include "engine/fast/core/hooks.h"

void registerResumeScan(AcceleratorHooks& hooks);
