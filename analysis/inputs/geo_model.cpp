#include "analysis/inputs/geo_model.h"

#include <stdexcept>

namespace analysis {
namespace {

// Share of one bay's floor load carried by plan position (k, j).
double tributary_factor(int k, int j, int nx, int ny)
{
    const bool outer_x = (k == 0 || k == nx);
    const bool outer_y = (j == 0 || j == ny);
    if (outer_x && outer_y)
        return 0.25;
    if (outer_x || outer_y)
        return 0.5;
    return 1.0;
}

}  // namespace

FrameTables GeoModel2(double dx, double dy, double h, int nx, int ny, int nz)
{
    if (nx < 0 || ny < 0 || nz < 0)
        throw std::invalid_argument("GeoModel2: the numbers of bays and storeys cannot be negative");
    GridLines lines;
    for (int k = 0; k <= nx; ++k)
        lines.x.push_back(k * dx);
    for (int j = 0; j <= ny; ++j)
        lines.y.push_back(j * dy);
    for (int i = 0; i <= nz; ++i)
        lines.z.push_back(i * h);
    return GeoModel2(lines);
}

FrameTables GeoModel2(const GridLines& lines)
{
    if (lines.x.empty() || lines.y.empty() || lines.z.empty())
        throw std::invalid_argument("GeoModel2: every direction needs at least one grid line");
    const int nx = static_cast<int>(lines.x.size()) - 1;
    const int ny = static_cast<int>(lines.y.size()) - 1;
    const int nz = static_cast<int>(lines.z.size()) - 1;
    const double Lx = lines.x.back();
    const double Ly = lines.y.back();
    const int NL = (nx + 1) * (ny + 1);
    const int NN = NL * (nz + 1);

    FrameTables t;
    t.Nodes = Table(NN, 5);
    int c = 0;
    for (int i = 0; i <= nz; ++i)
        for (int j = 0; j <= ny; ++j)
            for (int k = 0; k <= nx; ++k, ++c) {
                t.Nodes(c, 0) = c;
                t.Nodes(c, 1) = lines.x[k];
                t.Nodes(c, 2) = lines.y[j];
                t.Nodes(c, 3) = lines.z[i];
                // The base nodes are supports and carry no floor mass.
                t.Nodes(c, 4) = (i == 0) ? 0.0 : tributary_factor(k, j, nx, ny);
            }

    const int NE = (nx * (ny + 1) + ny * (nx + 1) + NL) * nz;
    t.Elems = Table(NE, 4);
    auto member = [&t](int tag, int node_i, int node_j, int kind) {
        t.Elems(tag, 0) = tag;
        t.Elems(tag, 1) = node_i;
        t.Elems(tag, 2) = node_j;
        t.Elems(tag, 3) = kind;
    };
    c = 0;
    for (int i = 0; i < nz; ++i)
        for (int n = 0; n < NL; ++n, ++c)
            member(c, c, c + NL, 1);

    int first = NL;  // first node of the row of the current beams along X
    for (int i = 0; i < nz; ++i)
        for (int j = 0; j <= ny; ++j, first += nx + 1)
            for (int k = 0; k < nx; ++k, ++c)
                member(c, first + k, first + k + 1, 2);

    // Beams along Y grouped by their x position, each group from y = 0 up.
    for (int i = 1; i <= nz; ++i)
        for (int j = 0; j <= nx; ++j)
            for (int k = 0; k < ny; ++k, ++c)
                member(c, i * NL + j + k * (nx + 1), i * NL + j + (k + 1) * (nx + 1), 2);

    t.Diap = Table(nz, 4);
    for (int i = 0; i < nz; ++i) {
        t.Diap(i, 0) = first_master_tag + i;
        t.Diap(i, 1) = Lx / 2.0;
        t.Diap(i, 2) = Ly / 2.0;
        t.Diap(i, 3) = lines.z[i + 1];
    }
    return t;
}

}  // namespace analysis
