// Lays every shown curve's cached picture onto a target that already holds the grid.
#pragma once

#include "plot/draw_surface.h"

void composePlot(DrawSurface target);
