// analyze-frame as a whole process on the model files of bench/frames, as a
// user's run pays it: start-up, reading the file, the check along both
// directions, the JSON and the exit. Wall time of each run, from the spawn to
// the reaped exit; the output goes to /dev/null. The program run is a copy of
// the one built, as an installed one would be: the file as the linker wrote it
// starts measurably slower here (about 0.2 ms a run) than any copy of it.
// With --report the run includes write-report, copied beside it, painting the
// calculation report into the copy's folder.
#include <benchmark/benchmark.h>

#include "kernels_context.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

/// A copy of the program in a folder of its own, removed with it.
class ProgramCopy {
public:
    ProgramCopy()
    {
        char pattern[] = "/tmp/bench_process_XXXXXX";
        if (!mkdtemp(pattern))
            return;
        folder_ = pattern;
        path_ = folder_ + "/analyze-frame";
        for (const auto& [from, to] : {std::pair{ANALYZE_FRAME_PATH, path_}, {WRITE_REPORT_PATH, folder_ + "/write-report"}}) {
            fs::copy_file(from, to);
            fs::permissions(to, fs::perms::owner_all);
        }
    }
    ~ProgramCopy()
    {
        std::error_code ignored;
        if (!folder_.empty())
            fs::remove_all(folder_, ignored);
    }
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;
    const std::string& path() const { return path_; }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_, path_;
};

/// analyze-frame MODEL, or analyze-frame MODEL --report OUT.pdf when `report`.
void run_process(benchmark::State& state, const char* model, bool report)
{
    const ProgramCopy copy;
    if (copy.path().empty()) {
        state.SkipWithError("no folder for the program's copy");
        return;
    }
    std::string program = copy.path(), path = std::string(TERVANE_BENCH_FRAMES_DIR) + "/" + model;
    std::string option = "--report", pdf = copy.folder() + "/informe.pdf";
    char* args[] = {program.data(), path.data(), report ? option.data() : nullptr, pdf.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, program.c_str(), &actions, nullptr, args, environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("analyze-frame did not run to a result");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

void BM_AnalyzeFrameProcess(benchmark::State& state, const char* model) { run_process(state, model, false); }

/// The same with the calculation report (`analyze-frame MODEL --report OUT.pdf`).
void BM_AnalyzeFrameReport(benchmark::State& state, const char* model) { run_process(state, model, true); }

BENCHMARK_CAPTURE(BM_AnalyzeFrameProcess, frame_3x3x3, "frame_3x3x3.json")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalyzeFrameProcess, frame_9x9x9, "frame_9x9x9.json")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalyzeFrameProcess, frame_9x9x9_lists, "frame_9x9x9_lists.json")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalyzeFrameReport, frame_3x3x3, "frame_3x3x3.json")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalyzeFrameReport, frame_9x9x9, "frame_9x9x9.json")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
