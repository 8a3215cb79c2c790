#include "engine/geom_transf.h"

#include <Eigen/Geometry>
#include <algorithm>
#include <cmath>

namespace fe {

bool isZeroLength(const Vec3& from, const Vec3& to)
{
    const Eigen::Vector3d a(from[0], from[1], from[2]);
    const Eigen::Vector3d b(to[0], to[1], to[2]);
    const double scale = std::max({a.norm(), b.norm(), 1.0});
    return !((b - a).norm() > 1e-12 * scale);
}

std::optional<LocalAxes> localAxes(const Vec3& from, const Vec3& to, const Vec3& vecxz)
{
    const Eigen::Vector3d a(from[0], from[1], from[2]);
    const Eigen::Vector3d b(to[0], to[1], to[2]);
    const Eigen::Vector3d d = b - a;
    const double length = d.norm();
    if (isZeroLength(from, to))
        return std::nullopt;

    LocalAxes axes;
    axes.length = length;
    axes.x = d / length;
    const Eigen::Vector3d v(vecxz[0], vecxz[1], vecxz[2]);
    const double vn = v.norm();
    if (!(vn > 0.0))
        return std::nullopt;
    const Eigen::Vector3d y = (v / vn).cross(axes.x);
    // |y| is the sine of the angle between vecxz and the member.
    if (!(y.norm() > 1e-10))
        return std::nullopt;
    axes.y = y.normalized();
    axes.z = axes.x.cross(axes.y);
    return axes;
}

namespace {

Eigen::Matrix3d rotation(const LocalAxes& axes)
{
    Eigen::Matrix3d r;  // rows: local axes in global components
    r.row(0) = axes.x.transpose();
    r.row(1) = axes.y.transpose();
    r.row(2) = axes.z.transpose();
    return r;
}

}  // namespace

std::optional<AxisAlignment> axisAlignment(const LocalAxes& axes)
{
    const Eigen::Vector3d* local[3] = {&axes.x, &axes.y, &axes.z};
    AxisAlignment out{};
    bool taken[3] = {false, false, false};
    for (int a = 0; a < 3; ++a) {
        int units = 0, zeros = 0;
        for (int c = 0; c < 3; ++c) {
            const double v = (*local[a])(c);
            if (v == 0.0)
                ++zeros;
            else if (std::abs(v) == 1.0) {
                ++units;
                out.axis[a] = c;
                out.sign[a] = v;
            }
        }
        if (units != 1 || zeros != 2 || taken[out.axis[a]])
            return std::nullopt;
        taken[out.axis[a]] = true;
    }
    return out;
}

Matrix12 toGlobal(const Matrix12& local, const LocalAxes& axes)
{
    Matrix12 out;
    // A member along the global axes (most of a frame) has a signed
    // permutation for R: each entry of R' k_ab R is one entry of k_ab times
    // two signs, the value the products give once their zero terms drop out.
    if (const std::optional<AxisAlignment> aligned = axisAlignment(axes)) {
        // Global component g of a triplet is local component from[g], times sign[g].
        int from[3];
        double sign[3];
        for (int a = 0; a < 3; ++a) {
            from[aligned->axis[a]] = a;
            sign[aligned->axis[a]] = aligned->sign[a];
        }
        int at[12];
        double by[12];
        for (int i = 0; i < 12; ++i) {
            at[i] = i - i % 3 + from[i % 3];
            by[i] = sign[i % 3];
        }
        for (int c = 0; c < 12; ++c)
            for (int i = 0; i < 12; ++i)
                out(i, c) = by[i] * local(at[i], at[c]) * by[c];
        return out;
    }
    // T = diag(R, R, R, R), so T' k T is R' k_ab R block by block: sixteen
    // 3 x 3 products rather than two 12 x 12 ones made mostly of zeros.
    const Eigen::Matrix3d r = rotation(axes);
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
            out.block<3, 3>(3 * a, 3 * b).noalias() = r.transpose() * (local.block<3, 3>(3 * a, 3 * b) * r).eval();
    return out;
}

Eigen::Matrix<double, 12, 1> toLocal(const Vec6& ui, const Vec6& uj, const LocalAxes& axes)
{
    const Eigen::Matrix3d r = rotation(axes);
    Eigen::Matrix<double, 12, 1> out;
    const Vec6* ends[2] = {&ui, &uj};
    for (int e = 0; e < 2; ++e) {
        const Vec6& u = *ends[e];
        out.segment<3>(6 * e) = r * Eigen::Vector3d(u[0], u[1], u[2]);
        out.segment<3>(6 * e + 3) = r * Eigen::Vector3d(u[3], u[4], u[5]);
    }
    return out;
}

Matrix12 pDeltaStiffness(double axialForce, double length)
{
    Matrix12 kg = Matrix12::Zero();
    const double c = axialForce / length;
    for (int d : {1, 2}) {  // local v and w
        kg(d, d) += c;
        kg(d + 6, d + 6) += c;
        kg(d, d + 6) -= c;
        kg(d + 6, d) -= c;
    }
    return kg;
}

}  // namespace fe
