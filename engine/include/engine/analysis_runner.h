#pragma once
// The analysis objects and the steps they run: a transient GimmeMCK step that
// only assembles m*M + k*K, and a linear static LoadControl step.

#include "engine/assembly.h"
#include "engine/domain.h"
#include "engine/engine.h"
#include "engine/model_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fe {

class AnalysisRunner {
public:
    /// Forgets the settings, the last system matrix and its size.
    void wipe();
    void setIntegrator(const GimmeMCK& weights) { integrator_ = weights; }
    void setIntegrator(const LoadControl& control) { integrator_ = control; }
    /// Sets the analysis up and numbers the equations of the domain as it is now.
    void setAnalysis(AnalysisType type, const Domain& domain, ModelState& state);

    /// Runs numSteps steps; 0 on success, negative on failure with failure()
    /// saying why. A failed step leaves the domain as it was. The numbering,
    /// K, M and the factorisation come from `state`.
    int analyze(Domain& domain, ModelState& state, int numSteps, double dt);

    /// The last analyze's failure, empty after a success.
    const std::optional<EngineError>& failure() const { return failure_; }
    int systemSize() const { return systemSize_; }
    /// The last assembled system matrix (0 x 0 before any).
    PrintedMatrix printedSystemMatrix() const;

private:
    int fail(int status, std::string why, EngineError::Kind kind = EngineError::Kind::InvalidCommand);
    int transientStep(const Domain& domain, ModelState& state, const GimmeMCK& weights);
    int staticStep(Domain& domain, ModelState& state, const LoadControl& control);

    std::optional<AnalysisType> type_;
    std::variant<std::monostate, GimmeMCK, LoadControl> integrator_;
    SparseMatrix lastMatrix_;
    bool hasMatrix_ = false;  ///< whether lastMatrix_ is the last step's (wipe forgets it)
    /// The domain version whose K lastMatrix_ is, when a static step copied it.
    std::optional<std::uint64_t> lastMatrixVersion_;
    int systemSize_ = 0;
    std::optional<EngineError> failure_;
};

}  // namespace fe
