#include "engine/model_state.h"

namespace fe {

void ModelState::follow(const Domain& domain)
{
    if (any_ && version_ == domain.version)
        return;
    auto symbolic = std::move(symbolic_);
    *this = ModelState();
    symbolic_ = std::move(symbolic);
    version_ = domain.version;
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
        factor_->compute(k, dofs_->nodeEquationStarts(), symbolic_);
        symbolic_ = factor_->symbolic();
    }
    return *factor_;
}

EigenPairs& ModelState::modes(const Domain& domain)
{
    follow(domain);
    return modes_;
}

}  // namespace fe
