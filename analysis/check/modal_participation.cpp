/*
 * Works out how much of the floors' mass each mode mobilises along X, Y and rotation, then answers
 * questions about those shares. modal_participation fills the per-axis lists mode by mode; the
 * other functions only read them, through the index axis_of gives. Mode numbers taken and returned
 * here start at zero, while the error texts count from one.
 */
#include "analysis/check/modal_participation.h"

#include "analysis/rules/e030.h"

#include <cstddef>
#include <stdexcept>

namespace analysis {

namespace {

constexpr std::size_t axes = 3;

// Plain matrix-vector product; phi must have at least as many entries as MF has columns, which the
// caller checks first.
std::vector<double> times(const Table& MF, const std::vector<double>& phi)
{
    std::vector<double> out(MF.rows(), 0.0);
    for (std::size_t r = 0; r < MF.rows(); ++r)
        for (std::size_t c = 0; c < MF.cols(); ++c)
            out[r] += MF(r, c) * phi[c];
    return out;
}

}  // namespace

ModalAxis axis_of(Direction d)
{
    if (d == Direction::X)
        return ModalAxis::X;
    if (d == Direction::Y)
        return ModalAxis::Y;
    throw std::invalid_argument("modal participation: a direction of analysis (X or Y) is needed");
}

ModalParticipation modal_participation(const Table& MF, const MasterModeShapes& shapes)
{
    const std::size_t n = MF.rows();
    // Rows come in threes per level, so r % 3 identifies the axis throughout this function.
    if (MF.cols() != n || n % axes != 0)
        throw std::invalid_argument("modal_participation: MF is " + std::to_string(n) + " x " +
                                    std::to_string(MF.cols()) + ", not square of 3 rows per level");
    ModalParticipation p;
    // Adds only the entries whose row and column share an axis: row 4 belongs to axis 1 and takes
    // columns 1, 4, 7 and so on.
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t c = r % axes; c < n; c += axes)
            p.total[r % axes] += MF(r, c);

    for (std::size_t mode = 0; mode < shapes.size(); ++mode) {
        if (shapes[mode].size() != n)
            throw std::invalid_argument("modal_participation: mode " + std::to_string(mode + 1) + " has " +
                                        std::to_string(shapes[mode].size()) + " components, MF has " +
                                        std::to_string(n) + " rows");
        const std::vector<double> Mphi = times(MF, shapes[mode]);
        std::array<double, axes> L{};
        // Sums the rows of MF phi by axis, so coupling between axes inside MF still contributes to
        // L.
        for (std::size_t r = 0; r < n; ++r)
            L[r % axes] += Mphi[r];
        for (std::size_t a = 0; a < axes; ++a) {
            // Nothing is divided by phi' M phi, so this square is the effective mass for shapes
            // scaled to make that product 1.
            const double m = L[a] * L[a];
            // A block without mass moves nothing: no share of it.
            const double f = p.total[a] > 0 ? m / p.total[a] : 0.0;
            p.L[a].push_back(L[a]);
            p.effective_mass[a].push_back(m);
            p.fraction[a].push_back(f);
            p.cumulative[a].push_back((p.cumulative[a].empty() ? 0.0 : p.cumulative[a].back()) + f);
        }
    }
    return p;
}

int dominant_mode(const ModalParticipation& p, Direction d)
{
    const std::vector<double>& m = p.effective_mass[static_cast<std::size_t>(axis_of(d))];
    if (m.empty())
        throw std::invalid_argument("dominant_mode: no modes");
    std::size_t best = 0;
    // The strict comparison keeps the lowest mode when effective masses are equal.
    for (std::size_t i = 1; i < m.size(); ++i)
        if (m[i] > m[best])
            best = i;
    return static_cast<int>(best);
}

bool reaches_required(const ModalParticipation& p, Direction d, int mode)
{
    const std::vector<double>& c = p.cumulative[static_cast<std::size_t>(axis_of(d))];
    // A mode outside the list, negative ones included, gives false instead of an invalid access.
    return mode >= 0 && static_cast<std::size_t>(mode) < c.size() &&
           c[static_cast<std::size_t>(mode)] >= required_mass_participation;
}

int first_mode_reaching_required(const ModalParticipation& p, Direction d)
{
    // The shares are squares over a positive total, or zero, so the running sum does not fall and
    // the first hit is the smallest sufficient set. It returns -1 when no mode gets there.
    const std::size_t modes = p.cumulative[static_cast<std::size_t>(axis_of(d))].size();
    for (int n = 0; n < static_cast<int>(modes); ++n)
        if (reaches_required(p, d, n))
            return n;
    return -1;
}

bool reaches_90(const ModalParticipation& p, Direction d) { return first_mode_reaching_required(p, d) >= 0; }

}  // namespace analysis
