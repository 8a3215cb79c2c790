#pragma once
// Local axes of a member and the rotation of its matrices into global axes.

#include "engine/engine.h"

#include <Eigen/Core>
#include <optional>

namespace fe {

using Matrix12 = Eigen::Matrix<double, 12, 12>;

/// Unit local axes of a member, each given in global components, and its length.
/// x runs from node i to node j, y = vecxz x x (normalised), z = x x y.
struct LocalAxes {
    Eigen::Vector3d x, y, z;
    double length = 0.0;
};

/// True when the two points coincide, relative to their distance from the origin.
bool isZeroLength(const Vec3& from, const Vec3& to);

/// The local axes, or nothing when the member has (relatively) zero length
/// or vecxz is parallel to it.
std::optional<LocalAxes> localAxes(const Vec3& from, const Vec3& to, const Vec3& vecxz);

/// A member along the global axes (every member of a grid frame): local axis
/// a is sign[a] times global axis axis[a], so that its rotation is a signed
/// permutation and the products by its zeros can be left out.
struct AxisAlignment {
    int axis[3];
    double sign[3];
};

/// The alignment of `axes` when each local axis is a global one or its
/// opposite, every global axis taken once; nothing otherwise.
std::optional<AxisAlignment> axisAlignment(const LocalAxes& axes);

/// T' * k * T: a 12 x 12 matrix in local end DOFs (u, v, w, rx, ry, rz at i, then j)
/// turned into global DOFs.
Matrix12 toGlobal(const Matrix12& local, const LocalAxes& axes);

/// Local end displacements of a member from the global ones of its two nodes.
Eigen::Matrix<double, 12, 1> toLocal(const Vec6& ui, const Vec6& uj, const LocalAxes& axes);

/// The P-Delta geometric stiffness in local DOFs for an axial force N
/// (tension positive): N/L on the transverse translations.
Matrix12 pDeltaStiffness(double axialForce, double length);

}  // namespace fe
