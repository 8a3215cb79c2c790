#pragma once
// The vector registers' state at the entry of the engine's numeric kernels.

namespace fe {

/// Clears the upper halves of the AVX registers, when the processor has
/// them. Code built for SSE that runs while they hold what AVX code left
/// there (a GUI's painting, say) pays for it on every vector instruction on
/// many processors; the kernels call this first, so that no caller must.
void clearUpperVectorState();

}  // namespace fe
