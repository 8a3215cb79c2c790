#include "engine/model_state.h"

namespace fe {

void ModelState::follow(const Domain& domain)
{
    if (any_ && version_ == domain.version())
        return;
    auto symbolic = std::move(symbolic_);
    const int factorizations = factorizations_;
    *this = ModelState();
    symbolic_ = std::move(symbolic);
    factorizations_ = factorizations;
    version_ = domain.version();
    any_ = true;
}

const DofMap& ModelState::dofs(const Domain& domain)
{
    follow(domain);
    if (!dofs_)
        dofs_.emplace(domain);
    return *dofs_;
}

const SparseMatrix& ModelState::stiffness(const Domain& domain)
{
    const DofMap& map = dofs(domain);
    if (!stiffness_)
        stiffness_ = assembleStiffness(domain, map);
    return *stiffness_;
}

const SparseMatrix& ModelState::mass(const Domain& domain)
{
    const DofMap& map = dofs(domain);
    if (!mass_)
        mass_ = assembleMass(domain, map);
    return *mass_;
}

const StiffnessFactorization& ModelState::factorization(const Domain& domain)
{
    const SparseMatrix& k = stiffness(domain);
    if (!factor_) {
        factor_.emplace();
        ++factorizations_;
        factor_->compute(k, dofs_->nodeEquationStarts(), symbolic_);
        symbolic_ = factor_->symbolic();
    }
    return *factor_;
}

const EigenPairs& ModelState::modes(const Domain& domain)
{
    follow(domain);
    return modes_;
}

void ModelState::setModes(EigenPairs modes)
{
    modes_ = std::move(modes);
    shapes_.reset();
}

std::shared_ptr<const NodeModeShapes> ModelState::modeShapes(const Domain& domain)
{
    const DofMap& map = dofs(domain);
    if (!shapes_) {
        const auto count = static_cast<Eigen::Index>(modes_.values.size());
        auto shapes = std::make_shared<NodeModeShapes>();
        for (const auto& [tag, n] : domain.nodes()) {
            std::vector<Vec6>& perMode = (*shapes)[tag];
            perMode.reserve(static_cast<std::size_t>(count));
            const int index = map.nodeIndex(tag);
            for (Eigen::Index mode = 0; mode < count; ++mode)
                perMode.push_back(map.expand(index, modes_.vectors.col(mode)));
        }
        shapes_ = std::move(shapes);
    }
    return shapes_;
}

}  // namespace fe
