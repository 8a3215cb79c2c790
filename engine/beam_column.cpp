#include "engine/beam_column.h"

namespace fe {

namespace {

// Adds the symmetric entry (a, b) and (b, a).
void put(Matrix12& k, int a, int b, double value)
{
    k(a, b) = value;
    k(b, a) = value;
}

}  // namespace

Matrix12 localStiffness(const ElasticBeamColumn& e, double length)
{
    const double L = length;
    const double L2 = L * L;
    const double L3 = L2 * L;
    Matrix12 k = Matrix12::Zero();

    const double ea = e.E * e.A / L;
    put(k, 0, 0, ea);
    put(k, 6, 6, ea);
    put(k, 0, 6, -ea);

    const double gj = e.G * e.J / L;
    put(k, 3, 3, gj);
    put(k, 9, 9, gj);
    put(k, 3, 9, -gj);

    // Bending in x-y: v (1, 7) with rz (5, 11); a positive rz lifts v along x.
    const double ez = e.E * e.Iz;
    put(k, 1, 1, 12 * ez / L3);
    put(k, 7, 7, 12 * ez / L3);
    put(k, 1, 7, -12 * ez / L3);
    put(k, 1, 5, 6 * ez / L2);
    put(k, 1, 11, 6 * ez / L2);
    put(k, 7, 5, -6 * ez / L2);
    put(k, 7, 11, -6 * ez / L2);
    put(k, 5, 5, 4 * ez / L);
    put(k, 11, 11, 4 * ez / L);
    put(k, 5, 11, 2 * ez / L);

    // Bending in x-z: w (2, 8) with ry (4, 10); a positive ry lowers w along x.
    const double ey = e.E * e.Iy;
    put(k, 2, 2, 12 * ey / L3);
    put(k, 8, 8, 12 * ey / L3);
    put(k, 2, 8, -12 * ey / L3);
    put(k, 2, 4, -6 * ey / L2);
    put(k, 2, 10, -6 * ey / L2);
    put(k, 8, 4, 6 * ey / L2);
    put(k, 8, 10, 6 * ey / L2);
    put(k, 4, 4, 4 * ey / L);
    put(k, 10, 10, 4 * ey / L);
    put(k, 4, 10, 2 * ey / L);
    return k;
}

Matrix12 memberStiffness(const ElasticBeamColumn& e, const LocalAxes& axes, TransfType type, double axialForce)
{
    Matrix12 local = localStiffness(e, axes.length);
    if (type == TransfType::PDelta && axialForce != 0.0)
        local += pDeltaStiffness(axialForce, axes.length);
    return toGlobal(local, axes);
}

EndForceMap::EndForceMap(const ElasticBeamColumn& e, const LocalAxes& axes)
    : length_(axes.length),
      ea_(e.E * e.A / axes.length),
      gj_(e.G * e.J / axes.length),
      ez_(e.E * e.Iz / axes.length),
      ey_(e.E * e.Iy / axes.length)
{
    const Eigen::Vector3d* rows[3] = {&axes.x, &axes.y, &axes.z};
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 3; ++c)
            r_[a][c] = (*rows[a])(c);
    if (const std::optional<AxisAlignment> aligned = axisAlignment(axes)) {
        aligned_ = true;
        for (int a = 0; a < 3; ++a) {
            axis_[a] = aligned->axis[a];
            sign_[a] = aligned->sign[a];
        }
    }
}

inline Vec12 EndForceMap::map(const Vec6& ui, const Vec6& uj) const
{
    // u = R d for each triplet (translations and rotations of each end);
    // along the global axes the products by 0 and the sums with them drop out.
    double u[12];
    const Vec6* ends[2] = {&ui, &uj};
    for (int end = 0; end < 2; ++end)
        for (int t = 0; t < 2; ++t) {
            const double* d = ends[end]->data() + 3 * t;
            for (int a = 0; a < 3; ++a)
                u[6 * end + 3 * t + a] = aligned_ ? sign_[a] * d[axis_[a]]
                                                  : r_[a][0] * d[0] + r_[a][1] * d[1] + r_[a][2] * d[2];
        }
    // k * u written out: the local stiffness couples u, rx, (v, rz) and (w, ry) alone.
    const double L = length_;
    const double n = ea_ * (u[0] - u[6]);
    const double t = gj_ * (u[3] - u[9]);
    const double dv = (u[1] - u[7]) / L, dw = (u[2] - u[8]) / L;
    // Bending in x-y: the chord rotation dv against the end rotations rz.
    const double mz1 = ez_ * (6 * dv + 4 * u[5] + 2 * u[11]);
    const double mz2 = ez_ * (6 * dv + 2 * u[5] + 4 * u[11]);
    const double vy = (mz1 + mz2) / L;
    // Bending in x-z: a positive ry lowers w, so the chord rotation is -dw.
    const double my1 = ey_ * (-6 * dw + 4 * u[4] + 2 * u[10]);
    const double my2 = ey_ * (-6 * dw + 2 * u[4] + 4 * u[10]);
    const double vz = -(my1 + my2) / L;
    return {n, vy, vz, t, my1, mz1, -n, -vy, -vz, -t, my2, mz2};
}

Vec12 EndForceMap::operator()(const Vec6& ui, const Vec6& uj) const { return map(ui, uj); }

void EndForceMap::operator()(const Vec6* ui, const Vec6* uj, std::size_t count, Vec12* out) const
{
    for (std::size_t k = 0; k < count; ++k)
        out[k] = map(ui[k], uj[k]);
}

double memberAxialForce(const ElasticBeamColumn& e, const LocalAxes& axes, const Vec6& ui, const Vec6& uj)
{
    const auto u = toLocal(ui, uj, axes);
    return e.E * e.A / axes.length * (u(6) - u(0));
}

}  // namespace fe
