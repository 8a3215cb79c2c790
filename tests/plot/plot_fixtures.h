#pragma once
// Small figures for the plot tests, built without an engine.

#include "plot/figure.h"

#include <memory>

/// A bare frame of nx x ny x nz bays (bay `bay`, storey `storey`) with a
/// marker and a tag label at every node, titled "Modelo".
std::shared_ptr<plot::Figure> grid_figure(int nx, int ny, int nz, double bay = 5.0, double storey = 3.0);

/// Number of pixels in the image that are not white.
int non_white_pixels(const class QImage& image);
