#pragma once
// The elastic 3D Euler-Bernoulli beam-column: stiffness, lumped mass and
// axial force. Shear deformation is not included.

#include "engine/engine.h"
#include "engine/geom_transf.h"

namespace fe {

/// The 12 x 12 stiffness in local end DOFs (u, v, w, rx, ry, rz at node i,
/// then at node j). Iz acts in the local x-y plane (v, rz), Iy in the x-z plane (w, ry).
Matrix12 localStiffness(const ElasticBeamColumn& e, double length);

/// Global stiffness of a member: elastic part plus, for a P-Delta
/// transformation, the geometric part of its committed axial force.
Matrix12 memberStiffness(const ElasticBeamColumn& e, const LocalAxes& axes, TransfType type, double axialForce);

/// The axial force (tension positive) for the given end displacements.
double memberAxialForce(const ElasticBeamColumn& e, const LocalAxes& axes, const Vec6& ui, const Vec6& uj);

/// The end forces, local axes and localForce order, of a member's elastic
/// stiffness for global end displacements: its rotation and stiffness terms
/// worked out once for as many displacements as are asked.
class EndForceMap {
public:
    EndForceMap(const ElasticBeamColumn& e, const LocalAxes& axes);
    Vec12 operator()(const Vec6& ui, const Vec6& uj) const;
    /// out[k] = (*this)(ui[k], uj[k]) for k < count.
    void operator()(const Vec6* ui, const Vec6* uj, std::size_t count, Vec12* out) const;

private:
    Vec12 map(const Vec6& ui, const Vec6& uj) const;

    double r_[3][3];  ///< rows: the local axes in global components
    /// A member along the global axes (every member of a grid frame): local
    /// axis a is sign_[a] times global axis axis_[a], and the rotation is a
    /// signed permutation instead of nine products a triplet.
    bool aligned_ = false;
    int axis_[3] = {0, 0, 0};
    double sign_[3] = {0, 0, 0};
    double length_, ea_, gj_, ez_, ey_;
};

inline Vec12 elasticEndForces(const ElasticBeamColumn& e, const LocalAxes& axes, const Vec6& ui, const Vec6& uj)
{
    return EndForceMap(e, axes)(ui, uj);
}

/// Mass lumped on each end's three translations: massPerLength * L / 2.
inline double lumpedEndMass(const ElasticBeamColumn& e, double length) { return 0.5 * e.massPerLength * length; }

}  // namespace fe
