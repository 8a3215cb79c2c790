#include "engine/element_load.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fe {

namespace {

/// int_a^b w(s) s^n ds for n = 0..3 of w linear from wa at a to wb at b.
std::array<double, 4> moments(double wa, double wb, double a, double b)
{
    // w(s) = c0 + c1 s
    const double c1 = (wb - wa) / (b - a);
    const double c0 = wa - c1 * a;
    std::array<double, 4> m{};
    double an = a, bn = b;  // a^(n+1), b^(n+1)
    for (int n = 0; n < 4; ++n) {
        const double p1 = (bn - an) / (n + 1);  // int s^n
        const double p2 = (bn * b - an * a) / (n + 2);  // int s^(n+1)
        m[static_cast<std::size_t>(n)] = c0 * p1 + c1 * p2;
        an *= a;
        bn *= b;
    }
    return m;
}

}  // namespace

Vec12 fixedEndForces(const BeamUniformLoad& load, double length)
{
    const double L = length;
    const double a = load.aOverL * L, b = load.bOverL * L;
    const double L2 = L * L, L3 = L2 * L;
    Vec12 f{};

    // One bending plane: shears at i and j and the moments that clamp its
    // ends, for a load along its transverse axis.
    struct Clamped {
        double vi, vj, mi, mj;
    };
    const auto clamped = [&](double wa, double wb) {
        const std::array<double, 4> m = moments(wa, wb, a, b);
        // (L-s)^2 (L+2s) = L^3 - 3 L s^2 + 2 s^3; s^2 (3L - 2s) = 3 L s^2 - 2 s^3.
        const double vi = -(L3 * m[0] - 3 * L * m[2] + 2 * m[3]) / L3;
        const double vj = -(3 * L * m[2] - 2 * m[3]) / L3;
        // s (L-s)^2 = L^2 s - 2 L s^2 + s^3; s^2 (L-s) = L s^2 - s^3.
        const double mi = -(L2 * m[1] - 2 * L * m[2] + m[3]) / L2;
        const double mj = (L * m[2] - m[3]) / L2;
        return Clamped{vi, vj, mi, mj};
    };
    if (load.wya != 0.0 || load.wyb != 0.0) {
        const Clamped y = clamped(load.wya, load.wyb);
        f[1] = y.vi;
        f[7] = y.vj;
        f[5] = y.mi;
        f[11] = y.mj;
    }
    if (load.wza != 0.0 || load.wzb != 0.0) {
        // The x-z plane is the x-y plane with rz -> -ry.
        const Clamped z = clamped(load.wza, load.wzb);
        f[2] = z.vi;
        f[8] = z.vj;
        f[4] = -z.mi;
        f[10] = -z.mj;
    }
    if (load.wxa != 0.0 || load.wxb != 0.0) {
        const std::array<double, 4> m = moments(load.wxa, load.wxb, a, b);
        f[0] = -(L * m[0] - m[1]) / L;
        f[6] = -m[1] / L;
    }
    return f;
}

MemberLoadForces memberLoadForces(const Domain& domain, const std::vector<MemberFrame>& frames, double time)
{
    MemberLoadForces out;
    // A member's loads mostly come one after another: it is found once for them.
    const MemberFrame* frame = nullptr;
    Vec12* sum = nullptr;
    for (const LoadPattern& pattern : domain.patterns()) {
        const double factor = time;  // TimeSeriesType::Linear, factor 1
        for (const auto& [tag, load] : pattern.memberLoads) {
            if (!frame || frame->tag != tag) {
                if (out.forces.empty())
                    out.forces.assign(frames.size(), Vec12{});
                // Loads issued member after member find theirs next to the last.
                const bool next = frame && frame + 1 < frames.data() + frames.size() && frame[1].tag == tag;
                frame = next ? frame + 1 : findFrame(frames, tag);
                const auto at = static_cast<std::size_t>(frame - frames.data());
                out.loaded.push_back(at);
                sum = &out.forces[at];
            }
            const Vec12 f = fixedEndForces(load, frame->axes.length);
            for (std::size_t d = 0; d < 12; ++d)
                (*sum)[d] += factor * f[d];
        }
    }
    if (!std::is_sorted(out.loaded.begin(), out.loaded.end()))
        std::sort(out.loaded.begin(), out.loaded.end());
    out.loaded.erase(std::unique(out.loaded.begin(), out.loaded.end()), out.loaded.end());
    return out;
}

void addMemberLoads(const std::vector<MemberFrame>& frames, const DofMap& dofs, const MemberLoadForces& loads,
                    Eigen::VectorXd& p)
{
    for (std::size_t at : loads.loaded) {
        const MemberFrame& frame = frames[at];
        const Vec12& f = loads.forces[at];
        const LocalAxes& axes = frame.axes;
        // The nodes carry the load as the clamped member would push on them:
        // minus the forces they exert on it, R' f per triplet.
        const int ends[2] = {frame.iIndex, frame.jIndex};
        for (int end = 0; end < 2; ++end) {
            Vec6 g{};
            for (int t = 0; t < 2; ++t) {
                const std::size_t o = static_cast<std::size_t>(6 * end + 3 * t);
                const Eigen::Vector3d v = -(f[o] * axes.x + f[o + 1] * axes.y + f[o + 2] * axes.z);
                for (int c = 0; c < 3; ++c)
                    g[static_cast<std::size_t>(3 * t + c)] = v(c);
            }
            dofs.addReduced(ends[end], g, p);
        }
    }
}

}  // namespace fe
