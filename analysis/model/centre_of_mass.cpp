#include "analysis/model/centre_of_mass.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace analysis {

std::vector<double> lumped_node_masses(const Table& Nodes, const Table& Elems, const std::vector<double>& floor_mass,
                                       const std::vector<double>& mass_per_length)
{
    if (floor_mass.size() != Nodes.rows() || mass_per_length.size() != Elems.rows())
        throw std::invalid_argument("lumped_node_masses: one floor mass per node and one mass per member are needed");
    std::vector<double> out = floor_mass;
    for (std::size_t e = 0; e < Elems.rows(); ++e) {
        const auto i = static_cast<std::size_t>(Elems(e, 1));
        const auto j = static_cast<std::size_t>(Elems(e, 2));
        if (i >= Nodes.rows() || j >= Nodes.rows())
            throw std::invalid_argument("lumped_node_masses: a member ends at a node that is not in the table");
        const double L = std::sqrt(std::pow(Nodes(j, 1) - Nodes(i, 1), 2) + std::pow(Nodes(j, 2) - Nodes(i, 2), 2) +
                                   std::pow(Nodes(j, 3) - Nodes(i, 3), 2));
        const double half = mass_per_length[e] * L / 2;
        out[i] += half;
        out[j] += half;
    }
    return out;
}

std::vector<PlanPoint> centres_of_mass(const Table& Nodes, const std::vector<double>& lumped, int nz)
{
    if (nz < 0 || lumped.size() != Nodes.rows() || Nodes.rows() % static_cast<std::size_t>(nz + 1) != 0)
        throw std::invalid_argument("centres_of_mass: the nodes do not make nz + 1 equal levels with one mass each");
    const std::size_t per_level = Nodes.rows() / static_cast<std::size_t>(nz + 1);
    std::vector<PlanPoint> out;
    for (int level = 1; level <= nz; ++level) {
        double m = 0, mx = 0, my = 0;
        for (std::size_t r = level * per_level; r < (level + 1) * per_level; ++r) {
            m += lumped[r];
            mx += lumped[r] * Nodes(r, 1);
            my += lumped[r] * Nodes(r, 2);
        }
        if (!(m > 0))
            throw std::invalid_argument("centres_of_mass: level " + std::to_string(level) + " carries no mass");
        out.push_back({mx / m, my / m});
    }
    return out;
}

}  // namespace analysis
