// For tests only: the colour sequence back at the state of a fresh run.
#pragma once

void resetCurveColourSequence();
