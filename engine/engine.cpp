/*
 * Carries out modelling, load and analysis commands on one model: each command's checks come
 * before its change, so a refused one throws an EngineError and leaves the domain as it was. The
 * work is split between three objects in one Impl: the domain holds the model, the runner the
 * analysis settings and steps, and the state what is derived from the model, such as K, its
 * factorisation, the modes and the member frames. Commands build on earlier ones: nodes and a
 * transformation come before an element, a time series before a pattern, and a pattern before a
 * load. eigen stores its answer in the Impl, and the eigenvector queries read it from there until
 * the next eigen or wipe.
 */
#include "engine/engine.h"

#include "engine/analysis_runner.h"
#include "engine/beam_column.h"
#include "engine/assembly.h"
#include "engine/canonical_modes.h"
#include "engine/dof_map.h"
#include "engine/domain.h"
#include "engine/eigen_solver.h"
#include "engine/geom_transf.h"
#include "engine/model_state.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>

namespace fe {

namespace {

bool finite(double v) { return std::isfinite(v); }

template <std::size_t N>
bool allFinite(const std::array<double, N>& values)
{
    for (double v : values)
        if (!finite(v))
            return false;
    return true;
}

// The tag is empty when the flags belong to no single node, as in fixZ.
void checkFlags(const char* command, const Flags6& flags, std::optional<int> tag)
{
    for (int f : flags)
        if (f != 0 && f != 1)
            throw EngineError(command, "restraint flags must be 0 or 1", tag);
}

/// Whether a tag-keyed map holds the tag. Models are mostly built in
/// ascending tags, so a new one lies past the last and needs no search.
template <class Map>
bool holds(const Map& map, int tag)
{
    // The empty test comes first because rbegin() of an empty map must not be dereferenced. With
    // tags 1 to 5 held, 6 fails the comparison and is never looked up, while 3 goes on to count.
    return !map.empty() && tag <= map.rbegin()->first && map.count(tag);
}

// DOFs are numbered from 1 in the commands and from 0 in the arrays, so callers index with dof - 1
// only after this check.
void checkDof(const char* command, int tag, int dof)
{
    if (dof < 1 || dof > 6)
        throw EngineError(command, "DOF " + std::to_string(dof) + " is not in 1..6", tag);
}

}  // namespace

// Modes of every count up to minimumModes come from one computation of
// minimumModes modes, so that eigen(1), eigen(4) and eigen(12) of one model
// agree bit for bit, and asking for the first few after many costs nothing.
constexpr int minimumModes = 12;

// All that a wipe throws away sits in this one object, so replacing it resets the model, the
// analysis settings and the last eigen's answer together.
struct Engine::Impl {
    // Must stay declared before lastLoaded, whose initialiser calls domain.members(): members are
    // initialised in the order of their declaration.
    Domain domain;
    AnalysisRunner runner;
    ModelState state;
    /// The last eigen's answer: its eigenvalues, and every mode it kept expanded to the nodes.
    std::vector<double> eigenvalues;
    // Null until an eigen has succeeded. It may hold more modes than eigenvalues does, as
    // eigenvalues is cut to the number asked for.
    std::shared_ptr<const NodeModeShapes> modeShapes;
    /// The member the last eleLoad loaded (members are never erased, so it
    /// stays valid): loads issued member after member find theirs next to it.
    std::map<int, Member>::const_iterator lastLoaded = domain.members().end();

    // Commands that start from a node need no requireModel: Engine::node adds none without a
    // model, so the lookup here fails instead. Some callers drop the result and call it only for
    // the throw.
    const Node& node(const char* command, int tag) const
    {
        const auto it = domain.nodes().find(tag);
        if (it == domain.nodes().end())
            throw EngineError(command, "no node with this tag", tag);
        return it->second;
    }
    void requireModel(const char* command, std::optional<int> tag = std::nullopt) const
    {
        if (!domain.modelDefined())
            throw EngineError(command, "no model has been defined (model basic -ndm 3 -ndf 6 first)", tag);
    }
};

Engine::Engine() : impl_(std::make_unique<Impl>()) {}
// Defaulted here and not in the class, because the unique_ptr needs the complete Impl to delete
// it.
Engine::~Engine() = default;

// --- model ------------------------------------------------------------------

void Engine::wipe()
{
    // The factorisations go with K's pattern and values, not with the model:
    // a model built again alike reuses them, any other ignores them.
    auto fresh = std::make_unique<Impl>();
    // Has to run before the move below, which destroys the old Impl and its state with it.
    fresh->state.inheritFactorization(impl_->state);
    impl_ = std::move(fresh);
}

void Engine::model(int ndm, int ndf)
{
    if (ndm != 3 || ndf != 6)
        throw EngineError("model", "only -ndm 3 -ndf 6 is supported, not -ndm " + std::to_string(ndm) + " -ndf " +
                                       std::to_string(ndf));
    impl_->domain.defineModel();
}

void Engine::node(int tag, double x, double y, double z)
{
    impl_->requireModel("node", tag);
    if (holds(impl_->domain.nodes(), tag))
        throw EngineError("node", "a node with this tag already exists", tag);
    if (!finite(x) || !finite(y) || !finite(z))
        throw EngineError("node", "coordinates must be finite numbers", tag);
    impl_->domain.addNode(tag, {x, y, z});
}

void Engine::fix(int tag, const Flags6& flags)
{
    impl_->node("fix", tag);
    checkFlags("fix", flags, tag);
    impl_->domain.restrain(tag, flags);
}

// Restrains every node whose z lies within tol of the given one, both limits included: with z = 3
// and tol = 0.01 a node at 3.005 is restrained and one at 3.02 is not. Finding no node is not an
// error.
void Engine::fixZ(double z, const Flags6& flags, double tol)
{
    impl_->requireModel("fixZ");
    checkFlags("fixZ", flags, std::nullopt);
    if (!finite(z) || !finite(tol) || tol < 0.0)
        throw EngineError("fixZ", "z must be finite and the tolerance finite and not negative");
    Domain& dom = impl_->domain;
    // The loop walks the domain's own nodes while restrain changes the domain, so restrain must
    // not add or erase nodes.
    for (const auto& [tag, n] : dom.nodes())
        if (std::abs(n.coord[2] - z) <= tol)
            dom.restrain(tag, flags);
}

// Ties the slaves to the master only once all of them have passed, so a bad tag late in the list
// leaves no partial diaphragm. The checks on master and slaves together keep diaphragms from
// chaining: no master is a slave and no slave is a master.
void Engine::rigidDiaphragm(int perpDirn, int masterTag, const std::vector<int>& slaveTags)
{
    const char* cmd = "rigidDiaphragm";
    Domain& dom = impl_->domain;
    if (perpDirn != 3)
        throw EngineError(cmd, "only the perpendicular direction 3 (Z) is supported, not " + std::to_string(perpDirn),
                          masterTag);
    const Node& master = impl_->node(cmd, masterTag);
    if (dom.masterOfSlave().count(masterTag))
        throw EngineError(cmd, "the master is a slave of another diaphragm", masterTag);
    if (slaveTags.empty())
        throw EngineError(cmd, "no slave nodes given", masterTag);

    std::set<int> seen;
    // Relative to the height, with a floor for planes near zero: at z = 30 the slaves may differ
    // by 3e-9, at z = 0.5 or z = 0 by 1e-10.
    const double tol = 1e-10 * std::max(1.0, std::abs(master.coord[2]));
    for (int s : slaveTags) {
        const Node& slave = impl_->node(cmd, s);
        if (s == masterTag)
            throw EngineError(cmd, "node " + std::to_string(s) + " cannot be its own master's slave", masterTag);
        if (dom.diaphragms().count(s))
            throw EngineError(cmd, "slave " + std::to_string(s) + " is the master of a diaphragm", masterTag);
        // The first test finds slaves of earlier diaphragms, the second a tag repeated in this
        // list: for {4, 4} the second insert reports false.
        if (dom.masterOfSlave().count(s) || !seen.insert(s).second)
            throw EngineError(cmd, "slave " + std::to_string(s) + " is already in a diaphragm", masterTag);
        if (std::abs(slave.coord[2] - master.coord[2]) > tol)
            throw EngineError(cmd, "slave " + std::to_string(s) + " is not in the master's plane (z differs)",
                              masterTag);
    }

    dom.addDiaphragm(masterTag, slaveTags);
}

void Engine::geomTransf(TransfType type, int tag, const Vec3& vecxz)
{
    impl_->requireModel("geomTransf", tag);
    if (impl_->domain.transfs().count(tag))
        throw EngineError("geomTransf", "a transformation with this tag already exists", tag);
    // Only the vector itself can be judged here. Whether it is parallel to a member is known once
    // element has the two end nodes.
    if (!allFinite(vecxz) || (vecxz[0] == 0.0 && vecxz[1] == 0.0 && vecxz[2] == 0.0))
        throw EngineError("geomTransf", "vecxz must be a finite, non-zero vector", tag);
    impl_->domain.addTransf(tag, GeomTransf{type, vecxz});
}

// Adds a member after checking that everything it refers to exists and that its local axes can be
// formed, so that later steps can rely on them.
void Engine::element(const ElasticBeamColumn& e)
{
    const char* cmd = "element elasticBeamColumn";
    Domain& dom = impl_->domain;
    impl_->requireModel(cmd, e.tag);
    if (holds(dom.members(), e.tag))
        throw EngineError(cmd, "an element with this tag already exists", e.tag);
    // Points at the coordinates inside the domain's nodes instead of copying them, so no node may
    // be erased before localAxes has read them.
    std::array<const Vec3*, 2> ends{};
    for (int k = 0; k < 2; ++k) {
        const int end = k == 0 ? e.iNode : e.jNode;
        const auto node = dom.nodes().find(end);
        if (node == dom.nodes().end())
            throw EngineError(cmd, "end node " + std::to_string(end) + " does not exist", e.tag);
        ends[k] = &node->second.coord;
    }
    const auto transf = dom.transfs().find(e.transfTag);
    if (transf == dom.transfs().end())
        throw EngineError(cmd, "transformation " + std::to_string(e.transfTag) + " does not exist", e.tag);
    const std::array<double, 6> section = {e.A, e.E, e.G, e.J, e.Iy, e.Iz};
    // Zero is allowed, as a member without that stiffness (a beam of no
    // width carries nothing); a negative one would make K indefinite.
    for (double v : section)
        if (!(finite(v) && v >= 0.0))
            throw EngineError(cmd, "A, E, G, J, Iy and Iz must not be negative", e.tag);
    if (!(finite(e.massPerLength) && e.massPerLength >= 0.0))
        throw EngineError(cmd, "the mass per length must not be negative", e.tag);

    // One computation of the axes tells both failures apart: a member of no
    // length has none, and neither has one along its vecxz.
    if (!localAxes(*ends[0], *ends[1], transf->second.vecxz)) {
        // localAxes gives nothing in either case, so the length is tested again to choose the
        // message. The length limit is relative: 1e-12 times the larger distance of the ends from
        // the origin, or times 1 if that is greater.
        if (e.iNode == e.jNode || isZeroLength(*ends[0], *ends[1]))
            throw EngineError(cmd, "the member has zero length", e.tag);
        // Parallel means that the sine of the angle between vecxz and the member is 1e-10 or less,
        // so nearly parallel vectors are refused too.
        throw EngineError(cmd, "vecxz of transformation " + std::to_string(e.transfTag) + " is parallel to the member",
                          e.tag);
    }
    dom.addMember(e);
}

// Takes up to six values in DOF order and leaves the rest zero: {5, 5} becomes (5, 5, 0, 0, 0, 0),
// and an empty list becomes six zeros.
void Engine::mass(int tag, const std::vector<double>& values)
{
    impl_->node("mass", tag);
    if (values.size() > 6)
        throw EngineError("mass", "at most six values, one per DOF; got " + std::to_string(values.size()), tag);
    for (double v : values)
        if (!(finite(v) && v >= 0.0))
            throw EngineError("mass", "masses must be finite and not negative", tag);
    Vec6 m{};
    for (std::size_t d = 0; d < values.size(); ++d)
        m[d] = values[d];
    impl_->domain.setMass(tag, m);
}

// --- loads ------------------------------------------------------------------

void Engine::timeSeries(TimeSeriesType type, int tag)
{
    if (impl_->domain.series().count(tag))
        throw EngineError("timeSeries", "a time series with this tag already exists", tag);
    impl_->domain.addSeries(tag, type);
}

// The pattern type is not used. The series must exist first, and removeTimeSeries later refuses to
// remove it while a pattern names it.
void Engine::pattern(PatternType, int tag, int seriesTag)
{
    Domain& dom = impl_->domain;
    for (const LoadPattern& p : dom.patterns())
        if (p.tag == tag)
            throw EngineError("pattern", "a pattern with this tag already exists", tag);
    if (!dom.series().count(seriesTag))
        throw EngineError("pattern", "time series " + std::to_string(seriesTag) + " does not exist", tag);
    dom.addPattern(tag, seriesTag);
}

void Engine::load(int nodeTag, const Vec6& values)
{
    impl_->node("load", nodeTag);
    // addLoad is given no pattern tag, so the domain picks the pattern, and there must be one to
    // pick.
    if (impl_->domain.patterns().empty())
        throw EngineError("load", "no load pattern has been defined", nodeTag);
    if (!allFinite(values))
        throw EngineError("load", "load values must be finite", nodeTag);
    impl_->domain.addLoad(nodeTag, values);
}

namespace {

// Checks one load's intensities and the part of the member it covers, the ends given as fractions
// of the length.
void checkMemberLoad(const char* command, int eleTag, const BeamUniformLoad& load)
{
    const std::array<double, 8> values = {load.wya, load.wza, load.wxa, load.aOverL,
                                          load.bOverL, load.wyb, load.wzb, load.wxb};
    if (!allFinite(values))
        throw EngineError(command, "load values must be finite", eleTag);
    // aOverL must be strictly less than bOverL because moments() divides by the loaded length b -
    // a: 0.25 to 0.75 passes, 0.5 to 0.5 would divide by zero. Written as a negated condition, it
    // refuses whatever does not clearly satisfy it.
    if (!(load.aOverL >= 0.0 && load.aOverL < load.bOverL && load.bOverL <= 1.0))
        throw EngineError(command, "the loaded part must satisfy 0 <= aOverL < bOverL <= 1", eleTag);
}

}  // namespace

void Engine::eleLoad(int eleTag, const BeamUniformLoad& load) { eleLoad(eleTag, std::vector<BeamUniformLoad>{load}); }

// Finds the member, checks all the loads and only then adds them, so one bad load in the list
// keeps the whole list out.
void Engine::eleLoad(int eleTag, const std::vector<BeamUniformLoad>& loads)
{
    const char* cmd = "eleLoad -beamUniform";
    Domain& dom = impl_->domain;
    const std::map<int, Member>& members = dom.members();
    // A reference, so the position found here is kept in the Impl for the next call.
    auto& last = impl_->lastLoaded;
    // std::next must not be called on end(), so a search that has no last member yields end()
    // here.
    const auto next = last == members.end() ? members.end() : std::next(last);
    // After a load on member 4, with 5 the next tag, a load on 5 moves one step, another on 4
    // stays put, and one on 9 is searched for.
    if (next != members.end() && next->first == eleTag)
        last = next;
    else if (last == members.end() || last->first != eleTag)
        last = members.find(eleTag);
    // A failed search leaves the kept position at end(), which is harmless: the next call finds no
    // neighbour and searches the map.
    if (last == members.end())
        throw EngineError(cmd, "no element with this tag", eleTag);
    if (dom.patterns().empty())
        throw EngineError(cmd, "no load pattern has been defined", eleTag);
    for (const BeamUniformLoad& load : loads)
        checkMemberLoad(cmd, eleTag, load);
    dom.addMemberLoads(eleTag, loads);
}

void Engine::removeLoadPattern(int tag)
{
    Domain& dom = impl_->domain;
    const bool exists =
        std::any_of(dom.patterns().begin(), dom.patterns().end(), [tag](const LoadPattern& p) { return p.tag == tag; });
    if (!exists)
        throw EngineError("remove loadPattern", "no load pattern with this tag", tag);
    dom.removePattern(tag);
}

void Engine::removeTimeSeries(int tag)
{
    Domain& dom = impl_->domain;
    if (!dom.series().count(tag))
        throw EngineError("remove timeSeries", "no time series with this tag", tag);
    // A pattern refers to its series by tag, so removing a series still in use would leave that
    // tag pointing at nothing. The patterns have to be removed first.
    for (const LoadPattern& p : dom.patterns())
        if (p.seriesTag == tag)
            throw EngineError("remove timeSeries", "load pattern " + std::to_string(p.tag) + " uses it", tag);
    dom.removeSeries(tag);
}

void Engine::reset() { impl_->domain.revertToStart(); }

// --- analysis ---------------------------------------------------------------

void Engine::wipeAnalysis() { impl_->runner.wipe(); }
// These four commands are accepted whatever their argument and change nothing.
void Engine::system(System) {}
void Engine::numberer(Numberer) {}
void Engine::constraints(Constraints) {}
void Engine::algorithm(Algorithm) {}
void Engine::integrator(const GimmeMCK& weights) { impl_->runner.setIntegrator(weights); }

void Engine::integrator(const LoadControl& control)
{
    if (!finite(control.increment))
        throw EngineError("integrator LoadControl", "the increment must be finite");
    impl_->runner.setIntegrator(control);
}

// The runner keeps no model of its own in this call: the domain and the state are passed to it
// here and again at each analyze.
void Engine::analysis(AnalysisType type) { impl_->runner.setAnalysis(type, impl_->domain, impl_->state); }

int Engine::analyze(int numSteps, double dt)
{
    return impl_->runner.analyze(impl_->domain, impl_->state, numSteps, dt);
}

// Where analyze reports through its int result, the reason for a failure is read here.
const std::optional<EngineError>& Engine::lastAnalyzeError() const { return impl_->runner.failure(); }
int Engine::systemSize() const { return impl_->runner.systemSize(); }
int Engine::stiffnessFactorizations() const { return impl_->state.factorizations(); }
int Engine::eigenSolutions() const { return impl_->state.eigenSolutions(); }
PrintedMatrix Engine::printA() const { return impl_->runner.printedSystemMatrix(); }

// Returns the numModes lowest eigenvalues, solving only when the state holds fewer modes than
// asked for. The stored answer is replaced at the very end, so an eigen that throws leaves the
// previous one readable.
std::vector<double> Engine::eigen(int numModes)
{
    impl_->requireModel("eigen");
    if (numModes < 1)
        throw EngineError("eigen", "the number of modes must be at least 1, not " + std::to_string(numModes));
    const Domain& dom = impl_->domain;
    ModelState& state = impl_->state;
    const DofMap& dofs = state.dofs(dom);
    if (dofs.numEquations() == 0)
        throw EngineError("eigen", "the model has no free degrees of freedom");

    // Kept modes are enough for any smaller request: with 12 held, eigen(4) skips the whole block,
    // factorisation included.
    if (static_cast<int>(state.modes(dom).values.size()) < numModes) {
        const SparseMatrix& m = state.mass(dom);
        const int rank = massRank(m);
        // There are no more modes than the rank of the mass matrix. Testing this before asking for
        // the factorisation spares that work for a request that cannot be met.
        if (numModes > rank)
            throw EngineError::tooFewModes(numModes, rank);
        const StiffnessFactorization& factor = state.factorization(dom);
        if (!factor.succeeded())
            throw EngineError(EngineError::Kind::SingularStiffness, "eigen", factor.failure());
        // Takes at least minimumModes but never more than the rank. For numModes = 3 a rank of 40
        // gives 12 and a rank of 8 gives 8; for numModes = 20 a rank of 40 gives 20. The test
        // above ensures that count is not below numModes.
        const int count = std::min(rank, std::max(numModes, minimumModes));
        // The eigenproblem is solved only if takeKeptModes cannot supply count modes.
        if (!state.takeKeptModes(dom, count))
            state.setModes(lowestModes(factor, state.stiffness(dom), m, count, rigidBodyInfluence(dom, dofs)), count);
    }
    // Read again here because the block above may have replaced the modes.
    const std::vector<double>& values = state.modes(dom).values;
    impl_->modeShapes = state.modeShapes(dom);
    // Only the modes asked for are published: after eigen(12) and then eigen(3), mode 4 counts as
    // not computed, though its shape is still held.
    impl_->eigenvalues.assign(values.begin(), values.begin() + numModes);
    return impl_->eigenvalues;
}

// --- results and queries ----------------------------------------------------

double Engine::nodeDisp(int tag, int dof) const
{
    const Node& n = impl_->node("nodeDisp", tag);
    checkDof("nodeDisp", tag, dof);
    return n.disp[static_cast<std::size_t>(dof - 1)];
}

double Engine::nodeEigenvector(int tag, int mode, int dof) const
{
    impl_->node("nodeEigenvector", tag);
    checkDof("nodeEigenvector", tag, dof);
    return nodeEigenvector(tag, mode)[static_cast<std::size_t>(dof - 1)];
}

// Gives the node's shapes for every mode kept, which can be more than the last eigen was asked
// for. The reference points into modeShapes, so it must not be held across another eigen or a
// wipe.
const std::vector<Vec6>& Engine::nodeEigenvectors(int tag) const
{
    const char* cmd = "nodeEigenvector";
    impl_->node(cmd, tag);
    if (impl_->eigenvalues.empty())
        throw EngineError(cmd, "no eigenvalue analysis has been run", tag);
    // Also guards the pointer used next: eigen sets modeShapes before it fills eigenvalues, so
    // eigenvalues that are not empty mean that modeShapes is set.
    const auto it = impl_->modeShapes->find(tag);
    // The shapes cover the nodes as they were at the eigen, while the node lookup above uses the
    // nodes of now.
    if (it == impl_->modeShapes->end())
        throw EngineError(cmd, "the node was added after the eigenvalue analysis", tag);
    return it->second;
}

Vec6 Engine::nodeEigenvector(int tag, int mode) const
{
    const std::vector<Vec6>& modes = nodeEigenvectors(tag);
    const int computed = static_cast<int>(impl_->eigenvalues.size());
    // The limit is the number of eigenvalues and not modes.size(), so modes computed beyond the
    // request stay out of reach here.
    if (mode < 1 || mode > computed)
        throw EngineError(
            "nodeEigenvector",
            "mode " + std::to_string(mode) + " was not computed (modes 1.." + std::to_string(computed) + ")", tag);
    return modes[static_cast<std::size_t>(mode - 1)];
}

std::vector<int> Engine::getNodeTags() const
{
    std::vector<int> tags;
    for (const auto& entry : impl_->domain.nodes())
        tags.push_back(entry.first);
    return tags;
}

// Walks the nodes in the same order as getNodeTags, so entry k of one belongs to entry k of the
// other while no node is added.
std::vector<Vec6> Engine::nodeDisplacements() const
{
    std::vector<Vec6> out;
    out.reserve(impl_->domain.nodes().size());
    for (const auto& entry : impl_->domain.nodes())
        out.push_back(entry.second.disp);
    return out;
}

std::vector<int> Engine::getEleTags() const
{
    std::vector<int> tags;
    for (const auto& entry : impl_->domain.members())
        tags.push_back(entry.first);
    return tags;
}

std::vector<int> Engine::diaphragmMasters() const
{
    std::vector<int> tags;
    for (const auto& entry : impl_->domain.diaphragms())
        tags.push_back(entry.first);
    return tags;
}

Vec3 Engine::nodeCoord(int tag) const { return impl_->node("nodeCoord", tag).coord; }

std::array<int, 2> Engine::eleNodes(int tag) const
{
    const auto it = impl_->domain.members().find(tag);
    if (it == impl_->domain.members().end())
        throw EngineError("eleNodes", "no element with this tag", tag);
    return {it->second.props.iNode, it->second.props.jNode};
}

namespace {

// Finds a member's frame among those the state derives from the domain. The const queries can pass
// the state as non-const because a const Engine does not make the object behind impl_ const.
const MemberFrame& frameOf(const Domain& dom, ModelState& state, const char* command, int tag)
{
    const MemberFrame* frame = findFrame(state.memberFrames(dom), tag);
    if (!frame)
        throw EngineError(command, "no element with this tag", tag);
    return *frame;
}

}  // namespace

// Forces at the displacements committed in the frame; the overloads below take the end
// displacements from the caller instead.
Vec12 Engine::localForce(int eleTag) const
{
    return frameOf(impl_->domain, impl_->state, "localForce", eleTag).committedForces();
}

// A batch of one state, so single and batched results come from the same computation.
Vec12 Engine::localForce(int eleTag, const Vec6& ui, const Vec6& uj) const
{
    Vec12 f;
    localForce(eleTag, &ui, &uj, 1, &f);
    return f;
}

// ui, uj and out must each have room for count entries: entry k of out belongs to the
// displacements ui[k] and uj[k].
void Engine::localForce(int eleTag, const Vec6* ui, const Vec6* uj, std::size_t count, Vec12* out) const
{
    frameOf(impl_->domain, impl_->state, "localForce", eleTag).forces(ui, uj, count, out);
}

// Forces of all members for count displacement states. The states lie node by node, in the order
// of the frames' node indices, and the results member by member, so out needs count entries for
// each member.
void Engine::localForces(const Vec6* states, std::size_t count, Vec12* out) const
{
    for (const MemberFrame& f : impl_->state.memberFrames(impl_->domain)) {
        // Node index n has its states from n * count on: with count = 3 and iIndex = 2, entries 6
        // to 8 are read.
        f.forces(states + static_cast<std::size_t>(f.iIndex) * count, states + static_cast<std::size_t>(f.jIndex) * count,
                 count, out);
        // Moves on to the next member's block: with count = 3 the second member writes entries 3
        // to 5.
        out += count;
    }
}

// One entry per member, in the same frame order as the batched overload above.
std::vector<Vec12> Engine::localForces() const
{
    const std::vector<MemberFrame>& frames = impl_->state.memberFrames(impl_->domain);
    std::vector<Vec12> out;
    out.reserve(frames.size());
    for (const MemberFrame& f : frames)
        out.push_back(f.committedForces());
    return out;
}

}  // namespace fe
