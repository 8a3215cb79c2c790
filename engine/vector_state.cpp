/*
 * Clears the upper halves of the AVX registers where the processor has AVX, and does nothing
 * elsewhere.
 */
#include "engine/vector_state.h"

namespace fe {

#if defined(__x86_64__) || defined(__i386__)

void clearUpperVectorState()
{
    static const bool avx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    if (avx)
        asm volatile("vzeroupper");
}

#else

void clearUpperVectorState() {}

#endif

}  // namespace fe
