// File transfer throughput from the stand-in server on 127.0.0.1: the transfer must run at the
// machine's speed (progress messages are paced, the data never waits for them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "common/http_transfer.h"
#include "tests/standin/notify_recorder.h"
#include "tests/standin/standin.h"

namespace {

// Runs five timed downloads of a 50 MiB body from the local test server, each through
// StartFileTransfer into a temporary file, and records the byte throughput and how many progress
// messages one transfer produced.
void BM_HttpFileTransfer50MB(benchmark::State& state) {
    // 50 MiB = 52,428,800 bytes; the same value is sent as the size query and checked against
    // totalBytes when the transfer completes.
    constexpr size_t kSize = 50u * 1024 * 1024;
    standin::Server server;
    if (!server.running()) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    const auto folder = std::filesystem::temp_directory_path() / "nimbrelle-http-bench";
    std::filesystem::create_directories(folder);
    const std::string dest = (folder / "big.bin").string();
    const std::string url = server.url("/_standin/bytes?size=" + std::to_string(kSize));
    for (auto _ : state) {
        standin::NotifyRecorder recorder;
        HttpTransfer* t = StartFileTransfer(url, dest, recorder.target(), 0, 0);
        // An empty result means no final status arrived within five minutes, which counts as a
        // failure just like a wrong status or a short byte count.
        const auto status = recorder.waitFinal(std::chrono::minutes(5));
        if (!status || *status != kHttpComplete || t->totalBytes != kSize)
            state.SkipWithError("the transfer did not complete");
        // The counter is overwritten on every iteration, so the report shows the last transfer's
        // count of progress messages.
        state.counters["progress_messages"] = static_cast<double>(recorder.count(kHttpProgress));
        FreeTransfer(t);
    }
    // For example, 5 iterations × 52,428,800 = 262,144,000 bytes, which the library turns into
    // throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
    std::filesystem::remove_all(folder);
}
// Real time is measured because the benchmark thread spends the transfer blocked in waitFinal, so
// its own CPU time says little.
BENCHMARK(BM_HttpFileTransfer50MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
