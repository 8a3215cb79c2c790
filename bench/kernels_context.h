#pragma once
// Each benchmark program's output names the build of the engine's numeric
// kernels it ran on ("avx2+fma" or "x86-64 baseline"; TERVANE_KERNELS=baseline forces the second).
#include <benchmark/benchmark.h>

#include "engine/supernodal_kernels.h"

inline const bool kernels_named = (benchmark::AddCustomContext("kernels", fe::choleskyKernels().name), true);
