#pragma once
// The centre of mass of each floor of a grid frame, from the masses the
// model lumps at its grid nodes. Units: kg, m.

#include <vector>

#include "analysis/common/table.h"

namespace analysis {

struct PlanPoint {
    double x = 0;  ///< m
    double y = 0;  ///< m
};

/// The mass lumped at every node of `Nodes` (the table of GeoModel2: row r is
/// node r, [tag, x, y, z, ...]): its floor mass plus half the mass of every
/// member of `Elems` ([tag, node i, node j, kind]) with an end at it, as a
/// member of mass_per_length[e] kg/m lumps rho A L / 2 at each end.
/// Throws std::invalid_argument on sizes that do not match the tables.
std::vector<double> lumped_node_masses(const Table& Nodes, const Table& Elems, const std::vector<double>& floor_mass,
                                       const std::vector<double>& mass_per_length);

/// Per level above the base, level 1 first: the mass-weighted mean plan
/// position of the level's grid nodes (the rows of `Nodes` come in nz + 1
/// blocks of equal size, the base first). A level without mass has no centre
/// and throws std::invalid_argument, as do sizes that do not match.
std::vector<PlanPoint> centres_of_mass(const Table& Nodes, const std::vector<double>& lumped, int nz);

}  // namespace analysis
