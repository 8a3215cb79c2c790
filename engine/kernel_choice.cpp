#include "engine/supernodal_kernels.h"

#include <cstdlib>
#include <cstring>

namespace fe {

namespace kernels_baseline {
extern const CholeskyKernels kernels;
}
#ifdef TERVANE_AVX2_KERNELS
namespace kernels_avx2 {
extern const CholeskyKernels kernels;
}
#endif

namespace {

bool runsAvx2Fma()
{
#ifdef TERVANE_AVX2_KERNELS
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

}  // namespace

std::vector<const CholeskyKernels*> runnableCholeskyKernels()
{
    std::vector<const CholeskyKernels*> builds{&kernels_baseline::kernels};
#ifdef TERVANE_AVX2_KERNELS
    if (runsAvx2Fma())
        builds.push_back(&kernels_avx2::kernels);
#endif
    return builds;
}

const CholeskyKernels& choleskyKernels()
{
    static const CholeskyKernels& chosen = [] {
        const char* forced = std::getenv("TERVANE_KERNELS");
        if (forced && std::strcmp(forced, "baseline") == 0)
            return *runnableCholeskyKernels().front();
        return *runnableCholeskyKernels().back();
    }();
    return chosen;
}

}  // namespace fe
