#pragma once
// The finite-element engine's command layer: one domain, driven by typed
// commands named after the structural-analysis commands they carry out.
//
// Conventions
// - Three dimensions, six DOFs per node, in the order UX, UY, UZ, RX, RY, RZ.
//   DOF numbers in queries (nodeDisp, nodeEigenvector) count from 1.
// - Units are whatever the caller uses consistently (this program: N, m, kg, s).
// - Which outcomes throw and which are a status. A command that cannot be
//   carried out throws EngineError and leaves the domain exactly as it was
//   before it: a refused command or argument (a caller's mistake: unknown or
//   duplicate tag, zero-length member, bad count) and a request the model
//   cannot meet (eigen: more modes than DOFs with mass, a singular stiffness,
//   no convergence), each with its kind(). A step that fails while it runs
//   (analyze) is a numerical outcome: it returns a negative status, moves
//   nothing, and lastAnalyzeError() says why.

#include "engine/engine_error.h"
#include "engine/printed_matrix.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fe {

using Flags6 = std::array<int, 6>;  ///< restraint flags, 1 restrained, 0 free
using Vec3 = std::array<double, 3>;
using Vec6 = std::array<double, 6>;
/// The 12 end forces of a member in its local axes: N, Vy, Vz, T, My, Mz at
/// node i, then at node j: what the nodes exert on the member (localForce).
using Vec12 = std::array<double, 12>;

enum class TransfType { Linear, PDelta };
enum class System { FullGeneral };
enum class Numberer { Plain };
enum class Constraints { Transformation };
enum class Algorithm { Linear };
enum class AnalysisType { Static, Transient };
enum class TimeSeriesType { Linear };
enum class PatternType { Plain };

/// element elasticBeamColumn: an elastic 3D Euler-Bernoulli member.
/// Field order is the command's argument order: A, E, G, J, Iy, Iz.
/// Iz is the inertia for bending in the local x-y plane, Iy in the local x-z plane.
/// massPerLength is lumped: half of rho*L on each end's three translations.
struct ElasticBeamColumn {
    int tag = 0;
    int iNode = 0;
    int jNode = 0;
    double A = 0, E = 0, G = 0, J = 0, Iy = 0, Iz = 0;
    int transfTag = 0;
    double massPerLength = 0;
};

/// eleLoad -type -beamUniform: a load per length in the member's local axes
/// (wy, wz transverse, wx axial, N/m), from aOverL * L to bOverL * L measured
/// from node i, its intensity varying linearly from the values at a (wya,
/// wza, wxa) to those at b (wyb, wzb, wxb). uniform() spans the whole member.
struct BeamUniformLoad {
    double wya = 0, wza = 0, wxa = 0;
    double aOverL = 0, bOverL = 1;
    double wyb = 0, wzb = 0, wxb = 0;

    static BeamUniformLoad uniform(double wy, double wz, double wx = 0.0) { return {wy, wz, wx, 0.0, 1.0, wy, wz, wx}; }
};

/// integrator GimmeMCK: the system matrix is m*M + c*C + k*K.
struct GimmeMCK {
    double m = 1.0, c = 0.0, k = 0.0;
};

/// integrator LoadControl: the load factor grows by `increment` each step.
struct LoadControl {
    double increment = 1.0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- model ----------------------------------------------------------
    void wipe();                   ///< empties the domain and the analysis
    void model(int ndm, int ndf);  ///< the basic builder; only ndm 3, ndf 6
    void node(int tag, double x, double y, double z);
    void fix(int tag, const Flags6& flags);
    /// Restrains the flagged DOFs of every node whose z lies within tol of z.
    void fixZ(double z, const Flags6& flags, double tol);
    /// perpDirn 3: each slave's UX, UY, RZ follow the master as a rigid body
    /// in plan: u_s = u_m - (y_s - y_m)*th_m, v_s = v_m + (x_s - x_m)*th_m, th_s = th_m.
    void rigidDiaphragm(int perpDirn, int masterTag, const std::vector<int>& slaveTags);
    /// Local x runs from node i to node j; local y = vecxz x local x; local z = x x y.
    void geomTransf(TransfType type, int tag, const Vec3& vecxz);
    void element(const ElasticBeamColumn& e);
    /// Nodal mass for the first values.size() DOFs (at most six); the rest are zero.
    void mass(int tag, const std::vector<double>& values);

    // --- loads ----------------------------------------------------------
    void timeSeries(TimeSeriesType type, int tag);
    void pattern(PatternType type, int tag, int seriesTag);
    /// A nodal load (FX, FY, FZ, MX, MY, MZ) in the last pattern defined.
    void load(int nodeTag, const Vec6& values);
    /// eleLoad -ele tag -type -beamUniform: a member load in the last pattern
    /// defined, taken by the right-hand side alone (its fixed-end forces, as
    /// the clamped member carries the load); K and its factorisation stay.
    /// Refused: no such element or pattern, values not finite, or not
    /// 0 <= aOverL < bOverL <= 1.
    void eleLoad(int eleTag, const BeamUniformLoad& load);
    /// The loads of one member at once, as eleLoad of each in their order;
    /// the member is looked up once, and when one load is refused none is taken.
    void eleLoad(int eleTag, const std::vector<BeamUniformLoad>& loads);
    /// remove loadPattern: the pattern and its loads leave the domain.
    void removeLoadPattern(int tag);
    /// remove timeSeries: the series leaves the domain; refused while a pattern uses it.
    void removeTimeSeries(int tag);
    /// reset: the domain back to its state before any step (displacements,
    /// the members' committed forces and the pseudo-time at zero); the model,
    /// its loads and the analysis settings stay. A model back at rest is the
    /// state it was: its numbering, K, factorisation and modes are used again.
    void reset();

    // --- analysis -------------------------------------------------------
    void wipeAnalysis();  ///< clears the analysis settings; the model stays
    void system(System type);
    void numberer(Numberer type);
    void constraints(Constraints type);
    void algorithm(Algorithm type);
    void integrator(const GimmeMCK& weights);
    void integrator(const LoadControl& control);
    void analysis(AnalysisType type);
    /// Runs numSteps steps (dt is the time step of a transient analysis).
    /// Returns 0 on success and a negative status when a step fails;
    /// lastAnalyzeError() then says why. A failed step moves nothing.
    int analyze(int numSteps, double dt = 0.0);
    /// The last analyze's failure as an error (command "analyze") whose kind
    /// says what went wrong; empty when it succeeded or none has run.
    const std::optional<EngineError>& lastAnalyzeError() const;
    /// How many numeric factorisations of K the engine has computed since it
    /// was created or wiped (what the reuse of model states saves shows here).
    int stiffnessFactorizations() const;
    /// How many times the engine has iterated for modes since it was created
    /// or wiped (a model built again alike takes the last modes instead).
    int eigenSolutions() const;
    /// Number of equations of the last analysis set up (0 before any).
    int systemSize() const;
    /// The last assembled system matrix as N x N (N = systemSize()), 0 x 0
    /// before any: a read-only view over the sparse matrix, since callers read
    /// a corner of a matrix that is nearly all zeros. PrintedMatrix::toDense()
    /// gives the full table.
    PrintedMatrix printA() const;

    /// The lowest numModes eigenvalues of K*phi = lambda*M*phi, lowest first.
    /// Eigenvectors are mass-normalised (phi' M phi = 1) and expanded to every node.
    /// At least 12 modes are computed whatever is asked, so a smaller count gives
    /// the first ones of a larger one bit for bit; asking again on an unchanged
    /// K and M reuses the modes kept. Throws EngineError: TooFewModes when the
    /// model has fewer DOFs with mass, SingularStiffness, NoConvergence.
    std::vector<double> eigen(int numModes);

    // --- results and queries -------------------------------------------
    double nodeDisp(int tag, int dof) const;                   ///< dof 1..6
    double nodeEigenvector(int tag, int mode, int dof) const;  ///< mode 1.., dof 1..6
    std::vector<int> getNodeTags() const;                      ///< ascending
    std::vector<int> getEleTags() const;                       ///< ascending
    /// Every node's six committed displacements, in ascending tag order
    /// (getNodeTags()): a step's displaced state, kept to read member forces
    /// from later through localForce(eleTag, ui, uj).
    std::vector<Vec6> nodeDisplacements() const;
    /// A node's six components of a mode, UX..RZ, in one call: what six calls of
    /// nodeEigenvector(tag, mode, dof) give, for readers of every node's motion.
    Vec6 nodeEigenvector(int tag, int mode) const;  ///< mode 1..
    /// The master nodes of the rigid diaphragms, ascending.
    std::vector<int> diaphragmMasters() const;
    Vec3 nodeCoord(int tag) const;
    std::array<int, 2> eleNodes(int tag) const;
    /// localForce: the element's end forces in its local axes after the last
    /// step (zero at rest): its stiffness times the committed end
    /// displacements plus the fixed-end forces of the member loads at the
    /// step's load factor. For a column under gravity N_1 > 0 and N_2 < 0.
    Vec12 localForce(int eleTag) const;
    /// The end forces the element's stiffness alone gives for end
    /// displacements ui (node i) and uj (node j) in global axes, as localForce
    /// would read them for a displaced state without member loads (a mode's).
    Vec12 localForce(int eleTag, const Vec6& ui, const Vec6& uj) const;
    /// localForce(eleTag, ui[k], uj[k]) into out[k] for k < count: the
    /// element looked up and its rotation worked out once for them all.
    void localForce(int eleTag, const Vec6* ui, const Vec6* uj, std::size_t count, Vec12* out) const;
    /// localForce of every element, in ascending tag order (getEleTags()).
    std::vector<Vec12> localForces() const;
    /// The end forces the elements' stiffness alone gives for `count` displaced
    /// states of the whole model, as localForce(eleTag, ui, uj) of each: states[n
    /// * count + k] holds node n's six displacements (global axes, nodes in
    /// ascending tags, getNodeTags()) in state k; out[e * count + k] receives
    /// element e's (ascending tags, getEleTags()). No lookup by tag: what reads
    /// every member for many states (the modes, the kept static steps) uses this.
    void localForces(const Vec6* states, std::size_t count, Vec12* out) const;
    /// Every mode the last eigen analysis kept, at one node: six components
    /// each, mode 1 first (at least as many as were asked). The reference
    /// holds until the next eigen or wipe.
    const std::vector<Vec6>& nodeEigenvectors(int tag) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fe
