// Many analyses of one frame on one engine, as a long session of the app
// runs them: the resident memory stays flat, and under LeakSanitizer (the
// sanitizer build) nothing is left behind at exit.
//
// TERVANE_LONG_RUN_ANALYSES sets the count (50 by default; the long test
// entry runs 1,000); the memory is compared after the first tenth (at least 10) and at
// the end.

#include "analysis/check/seismic_check.h"
#include "engine/engine.h"

#include "support/usual_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define TERVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TERVANE_ASAN 1
#endif
#endif

namespace analysis {
namespace {

// Resident pages of this process (second field of /proc/self/statm).
long resident_pages()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident;
}

TEST(LongRun, RepeatedAnalysesOfAFiveBayFrameKeepMemoryFlat)
{
    const char* env = std::getenv("TERVANE_LONG_RUN_ANALYSES");
    const int count = env ? std::atoi(env) : 50;
    ASSERT_GE(count, 10);
    const TextFieldSource form = test::usual_form();
    ModelInputs in = read_model_inputs(form);
    in.nx = in.ny = in.nz = 5;
    const SeismicInputs seismic = read_seismic_inputs(form);

    fe::Engine engine;
    DriftTable first;
    long after_warm_up = 0;
    for (int i = 1; i <= count; ++i) {
        const SeismicCheck r =
            run_seismic_check(engine, in, [&seismic] { return seismic; }, CheckedDirections::Chosen, {});
        const DriftTable& table = r.chosen().static_method.table;
        if (i == 1)
            first = table;
        else
            ASSERT_EQ(table, first) << "analysis " << i << " differs from the first";
        if (i == std::max(10, count / 10))
            after_warm_up = resident_pages();
    }
    const long at_end = resident_pages();
    std::printf("resident pages after %d analyses: %ld, after %d: %ld\n", std::max(10, count / 10), after_warm_up,
                count, at_end);
#ifndef TERVANE_ASAN
    // Not under AddressSanitizer: its quarantine holds freed blocks for a
    // while, so resident memory grows there by design; LeakSanitizer checks
    // that build at exit instead.
    EXPECT_LE(at_end, after_warm_up * 105 / 100) << "memory grew over the run";
#endif
}

}  // namespace
}  // namespace analysis
