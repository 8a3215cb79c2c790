/*
 * Holds one matrix with its factorisation and hands the latter back while equal matrices keep
 * coming; a different one replaces both.
 */
#include "engine/factorization_cache.h"

#include <algorithm>

namespace fe {

bool identical(const SparseMatrix& a, const SparseMatrix& b)
{
    // An uncompressed matrix counts as different: the array comparisons below need entries packed
    // without gaps.
    if (a.rows() != b.rows() || a.cols() != b.cols() || a.nonZeros() != b.nonZeros() ||
        !a.isCompressed() || !b.isCompressed())
        return false;
    // Values must match exactly, so a last-bit change in one stiffness term means a new
    // factorisation.
    const auto nnz = a.nonZeros();
    return std::equal(a.outerIndexPtr(), a.outerIndexPtr() + a.outerSize() + 1, b.outerIndexPtr()) &&
           std::equal(a.innerIndexPtr(), a.innerIndexPtr() + nnz, b.innerIndexPtr()) &&
           std::equal(a.valuePtr(), a.valuePtr() + nnz, b.valuePtr());
}

const StiffnessFactorization& FactorizationCache::factorize(const SparseMatrix& k)
{
    if (factor_ && factor_->succeeded() && identical(k, k_))
        return *factor_;
    // Computed apart from the kept pair, which stays intact if compute throws.
    auto factor = std::make_unique<StiffnessFactorization>();
    factor->compute(k);
    k_ = factor->succeeded() ? k : SparseMatrix();
    k_.makeCompressed();
    // A failed one is held too, only so that the returned reference stays
    // valid; it is never reused.
    factor_ = std::move(factor);
    return *factor_;
}

void FactorizationCache::clear()
{
    k_ = SparseMatrix();
    factor_.reset();
}

}  // namespace fe
