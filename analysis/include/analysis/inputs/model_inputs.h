#pragma once
// The values of the form as the analysis uses them, and the material and
// section properties derived from them. Units: kg, m, s (see units.h).

#include "analysis/common/force_units.h"

#include <optional>
#include <vector>

namespace analysis {

/// Grid, concrete, sections and floor loads, with their derived values.
struct ModelInputs {
    // Grid: lengths in metres (decimals allowed), whole counts. A field may
    // hold one value for all bays (storeys) or one per bay (storey): then the
    // list is kept below and the single value is the list's first. The grid's
    // geometry (grid_geometry.h) reads both; use it rather than these.
    double dx = 0;                     ///< bay length along X, m
    int nx = 0;                        ///< number of bays along X
    double dy = 0;                     ///< bay length along Y, m
    int ny = 0;                        ///< number of bays along Y
    double dz = 0;                     ///< storey height, m
    int nz = 0;                        ///< number of storeys
    std::vector<double> bays_x;        ///< the X bays left to right when typed one by one (nx); else empty
    std::vector<double> bays_y;        ///< the Y bays likewise (ny); else empty
    std::vector<double> storeys;       ///< the storey heights, storey 1 first (nz); else empty
    std::vector<double> column_sides;  ///< the column side per storey, storey 1 first (nz); else empty

    double fc = 0;     ///< compressive strength f'c as typed, kgf/cm^2
    double b = 0;      ///< beam width, m
    double h = 0;      ///< beam depth, m
    double a = 0;      ///< side of the square column, m (storey 1's with a list)
    double rho = 0;    ///< mass density of the concrete, kg/m^3
    double wLive = 0;  ///< live load, kg/m^2
    double wLosa = 0;  ///< slab, kg/m^2
    double wAcab = 0;  ///< finishes, kg/m^2
    double wTabi = 0;  ///< partitions, kg/m^2
    double U = 1.0;    ///< use factor: it sets the live load's share of the seismic weight (seismic_weight.h)

    // Derived.
    double E = 0;                                          ///< modulus of elasticity, N/m^2
    double G = 0;                                          ///< shear modulus (Poisson 0.2), N/m^2
    double Av = 0, Izv = 0, Iyv = 0, betav = 0, Jxxv = 0;  ///< beam; Izv bends in the plane of h
    double Ac = 0, Izc = 0, Iyc = 0, betac = 0, Jxxc = 0;  ///< column of side a
    double wTotal = 0;  ///< floor mass of the roof's combination (floor_load of the roof), kg/m^2
    double Carga = 0;   ///< mass of one bay of that floor, dx by dy, kg (single bay lengths only)

    double beam_mass_per_length() const { return rho * Av; }    ///< kg/m
    double column_mass_per_length() const { return rho * Ac; }  ///< kg/m
};

/// The section of a square column of side a (m): area, inertias, torsion constant.
struct ColumnSection {
    double A = 0, Iz = 0, Iy = 0, beta = 0, J = 0;
};
ColumnSection column_section(double a);

/// The direction of the seismic load; None applies no load at all.
enum class Direction { X, Y, None };

/// Use categories of E.030 Table 5. A1 (health facilities) is taken without seismic
/// isolation: this program analyses fixed-base frames only.
enum class UseCategory { A1, A2, B, C };

/// The analysis whose drifts decide the check: the modal response-spectrum
/// analysis (E.030 29) or, where 28.1 allows it, the static method (28).
enum class DesignMethod { Modal, Static };

/// The seismic parameters, the direction of analysis and the engineer's choices of the check.
struct SeismicInputs {
    double Z = 0;   ///< zone factor
    double U = 0;   ///< use factor
    double S = 0;   ///< soil factor
    double Tp = 0;  ///< end of the flat branch of the spectrum, s
    double Tl = 0;  ///< start of the branch falling with 1/T^2, s
    double R = 0;   ///< reduction factor, > 0
    Direction direction = Direction::None;
    std::optional<UseCategory> category;  ///< as given; none: the one U stands for (use_category.h)
    DesignMethod design_method = DesignMethod::Modal;
    /// How the results are shown: carried here so that every table made of them reaches it.
    ForceUnits force_units;
};

/// E and G from fc (needs fc >= 0).
void derive_concrete(ModelInputs& in);
/// Beam area, inertias and torsion constant from b and h; b = h = 0 is 0/0
/// in the torsion constant and is the caller's to refuse.
void derive_beam(ModelInputs& in);
/// Column area, inertias and torsion constant from a.
void derive_column(ModelInputs& in);

}  // namespace analysis
