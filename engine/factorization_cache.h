#pragma once
// The last stiffness factorised, kept with its factorisation: an eigen
// analysis and the static step after it, or eigen called again for each mode
// drawn, factorise the same K, and refactorising is the dearest step of all.

#include "engine/assembly.h"
#include "engine/stiffness_factorization.h"

#include <memory>

namespace fe {

/// True when a and b have the same size, pattern and values (both compressed).
bool identical(const SparseMatrix& a, const SparseMatrix& b);

class FactorizationCache {
public:
    /// The factorisation of k: the kept one when k is identical to the kept
    /// matrix, else a new one, kept in its place when it succeeded. Check
    /// succeeded() on the result; it stays valid until the next call or clear().
    const StiffnessFactorization& factorize(const SparseMatrix& k);
    /// Forgets the kept matrix and factorisation (on wipe and model changes).
    void clear();

private:
    SparseMatrix k_;
    std::unique_ptr<StiffnessFactorization> factor_;  ///< null when nothing is kept
};

}  // namespace fe
