#include "member_forces_json.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tools {
namespace {

using analysis::CaseResponse;
using analysis::DesignForces;
using analysis::DirectionForces;

std::string suffix(analysis::Direction d) { return d == analysis::Direction::X ? "X" : "Y"; }

void write_loads(JsonWriter& out, const analysis::GravityLoads& g)
{
    out.begin_object();
    out.member("wD", g.wD);
    out.member("wL", g.wL);
    out.member("beam_self_weight", g.beam_self_weight);
    out.member("column_self_weight_per_storey", g.column_self_weight);
    out.member("rule",
               "wD = (wLosa + wAcab + wTabi) g, wL = wLive g on every level above the base; each panel gives its "
               "four edge beams the trapezoid or triangle of the 45-degree lines from its corners; a strip of half "
               "a bay without bays across; self-weight of beams along them and of columns along their axis (CM)");
    out.end_object();
}

void write_seismic(JsonWriter& out, const DesignForces& f)
{
    out.begin_object();
    for (const DirectionForces& d : f.directions) {
        out.key(suffix(d.direction)).begin_object();
        out.member("F_design", d.inputs.F_design);
        out.member("eccentricity_e", d.eccentricity);
        out.key("MZ").begin_object();
        for (int sign : {1, -1}) {
            std::vector<double> mz;
            for (double F : d.inputs.F_design)
                mz.push_back(F * (sign * d.eccentricity));
            out.member(sign > 0 ? "+" : "-", mz);
        }
        out.end_object();
        out.member("spectral_scale_factor", d.inputs.scale_factor);
        out.member("torsion_moments", d.inputs.torsion_moments);
        out.member("Sa", d.inputs.Sa);
        out.end_object();
    }
    out.end_object();
}

void write_piece(JsonWriter& out, const fe::BeamUniformLoad& l)
{
    out.begin_array();
    const bool whole = l.aOverL == 0.0 && l.bOverL == 1.0 && l.wyb == l.wya && l.wzb == l.wza && l.wxb == l.wxa;
    for (double v : {l.wya, l.wza, l.wxa})
        out.value(v);
    if (!whole)
        for (double v : {l.aOverL, l.bOverL, l.wyb, l.wzb, l.wxb})
            out.value(v);
    out.end_array();
}

void write_element(JsonWriter& out, const DesignForces& f, std::size_t e,
                   const std::vector<const CaseResponse*>& seismic)
{
    const analysis::FrameMember& m = f.members[e];
    const bool beam = m.kind != analysis::MemberKind::Column;
    out.begin_object();
    out.member("tag", m.tag);
    out.member("kind", analysis::member_kind_name(m.kind));
    out.member("storey", m.storey);
    out.key("grid");
    out.value(std::vector<int>{m.grid[0], m.grid[1]});
    out.key("nodes");
    out.value(std::vector<int>{m.nodes[0], m.nodes[1]});
    out.member("length", m.length);

    out.key("end_forces").begin_object();
    out.member("CM", f.CM[e].end);
    out.member("CV", f.CV[e].end);
    for (const DirectionForces& d : f.directions) {
        out.member("static_" + suffix(d.direction) + "+", d.static_plus[e].end);
        out.member("static_" + suffix(d.direction) + "-", d.static_minus[e].end);
    }
    for (const DirectionForces& d : f.directions) {
        out.member("CS_" + suffix(d.direction), d.CS[e].end);
    }
    for (const analysis::Combination& u : f.combinations) {
        const analysis::MemberResponse* cs = u.number == 1 ? nullptr : &(*seismic[u.seismic])[e];
        fe::Vec12 v{};
        for (std::size_t c = 0; c < 12; ++c)
            v[c] = analysis::combine(u.number, f.CM[e].end[c], f.CV[e].end[c], cs ? cs->end[c] : 0.0);
        out.member(u.name, v);
    }
    out.member("envelope_max", f.envelope.max[e].end);
    out.member("envelope_min", f.envelope.min[e].end);
    out.end_object();

    for (const char* part : {"cqc_unscaled", "torsion_step"}) {
        out.key(part).begin_object();
        for (const DirectionForces& d : f.directions) {
            out.member(suffix(d.direction), (std::string(part) == "cqc_unscaled" ? d.cqc_unscaled : d.torsion)[e].end);
        }
        out.end_object();
    }

    if (beam) {
        out.key("stations").begin_object();
        std::vector<double> x;
        for (double xi : analysis::station_fractions)
            x.push_back(xi * m.length);
        out.member("x", x);
        for (int which : {0, 1}) {  // M, then V
            out.key(which == 0 ? "M" : "V").begin_object();
            const auto write_five = [&](const char* name, const analysis::StationValues& s) {
                out.key(name).begin_array();
                for (std::size_t k = 0; k < 5; ++k)
                    out.value(s[5 * static_cast<std::size_t>(which) + k]);
                out.end_array();
            };
            write_five("CM", f.CM[e].stations);
            write_five("CV", f.CV[e].stations);
            for (const DirectionForces& d : f.directions)
                write_five(("CS_" + suffix(d.direction)).c_str(), d.CS[e].stations);
            write_five("envelope_max", f.envelope.max[e].stations);
            write_five("envelope_min", f.envelope.min[e].stations);
            out.end_object();
        }
        out.key("cqc_unscaled").begin_object();
        for (const DirectionForces& d : f.directions) {
            out.member(suffix(d.direction), d.cqc_unscaled[e].stations);
        }
        out.end_object();
        out.end_object();
    }

    out.key("gravity_eleLoads").begin_object();
    for (const auto* c : {&f.loads.CM, &f.loads.CV}) {
        out.key(c == &f.loads.CM ? "CM" : "CV").begin_array();
        for (const fe::BeamUniformLoad& piece : c->members[e])
            write_piece(out, piece);
        out.end_array();
    }
    out.end_object();
    out.end_object();
}

}  // namespace

void write_member_forces(JsonWriter& out, const DesignForces& f)
{
    out.begin_object();
    out.member("ok", true);
    out.member("conventions",
               "end_forces: localForce of the element, [N_1, Vy_1, Vz_1, T_1, My_1, Mz_1, N_2, Vy_2, Vz_2, T_2, "
               "My_2, Mz_2], forces (N) and moments (N m) the nodes exert on the element at node i and node j along "
               "its local axes; stations: beam convention, M > 0 sagging, M(0) = -Mz_1, M(L) = Mz_2, V(0) = Vy_1, "
               "V(L) = -Vy_2; CS unsigned");
    out.key("loads");
    write_loads(out, f.loads);
    out.key("static_steps").begin_array();
    for (const DirectionForces& d : f.directions)
        for (const char* name : {"torsion_", "static_"}) {
            const std::string step = std::string(name) + suffix(d.direction);
            for (const std::string& n : name[0] == 't' ? std::vector<std::string>{step}
                                                       : std::vector<std::string>{step + "+", step + "-"}) {
                out.begin_object();
                out.member("name", n);
                out.member("analyze_rc", 0);
                out.end_object();
            }
        }
    for (const char* n : {"CM", "CV"}) {
        out.begin_object();
        out.member("name", n);
        out.member("analyze_rc", 0);
        out.end_object();
    }
    out.end_array();
    out.key("seismic");
    write_seismic(out, f);
    out.member("seismic_rule",
               "static_D+/-: F_design at the masters along D with MZ = +/- F_design e; CS_D = s_D (CQC + |T|) per "
               "component, the CQC of the modes' forces with the modes of equal eigenvalues (within 1e-9) summed "
               "first; T the step of the modal analysis's accidental torsion moments");
    out.key("combinations").begin_object();
    out.member("U1", "1.4 CM + 1.7 CV");
    out.member("U2_D", "1.25 (CM + CV) + CS_D");
    out.member("U3_D", "1.25 (CM + CV) - CS_D");
    out.member("U4_D", "0.9 CM + CS_D");
    out.member("U5_D", "0.9 CM - CS_D");
    out.member("envelope", "max and min over the combinations, component by component (end forces and stations)");
    out.end_object();
    out.member("column_transformation", "Linear");
    out.member("spectral_modes_used", f.eigenvalues.size());
    out.key("repeated_period_clusters").begin_array();
    for (const analysis::ModeCluster& c : f.clusters)
        if (c.end - c.first > 1) {
            out.begin_array();
            for (int n = c.first; n < c.end; ++n)
                out.value(n + 1);
            out.end_array();
        }
    out.end_array();
    const std::vector<const CaseResponse*> seismic = f.seismic_cases();
    out.key("elements").begin_array();
    for (std::size_t e = 0; e < f.members.size(); ++e)
        write_element(out, f, e, seismic);
    out.end_array();
    out.end_object();
}

}  // namespace tools
