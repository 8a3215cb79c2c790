#pragma once
// Small frame models built straight through engine commands for the drawing tests.

namespace fe {
class Engine;
}

/// A reinforced-concrete frame of nx x ny bays and nz storeys on a fixed
/// base, one rigid diaphragm per floor with its master 1000 + level - 1 at the
/// plan centre, 5000 kg in X and Y at every floor node. Grid node tags run
/// x fastest, then y, then level.
void build_frame(fe::Engine& engine, int nx, int ny, int nz, double bay = 5.0, double storey = 3.0);
