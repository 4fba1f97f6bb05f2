// The memory model at the learner's scale: the due list from a journal of
// 200,000 answers over 5,000 words (read from the database, every card
// replayed, the due words ordered; the target is under 50 ms), its parts
// alone, and the fit on simulated learners, with the held-out log loss of
// the fitted and the default parameters as counters.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/journal.h"
#include "core/memory.h"
#include "core/memoryfit.h"
#include "tests/support/simulated_learner.h"

namespace {

constexpr int kWords = 5000;
constexpr int kAnswers = 200000;
const int kToday = *DayNumber("2026-12-10");

// A journal of its own for the run, removed when the program ends.
struct BigJournal {
    BigJournal()
        : folder(std::filesystem::temp_directory_path() /
                 ("lexilark_bench_memory." + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(folder);
        journal.Open(folder / "journal.sqlite", std::string(32, 'a'));
        std::mt19937 random(42);
        std::uniform_int_distribution<int> word(0, kWords - 1), day(0, 729);
        std::bernoulli_distribution right(0.85);
        const std::time_t first = static_cast<std::time_t>(kToday - 730) * 86400 + 36000;
        sqlite3_exec(journal.Handle(), "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kAnswers; ++i) {
            const bool r = right(random);
            journal.RecordAnswer({first + day(random) * 86400 + i % 3600, "N5", "w" + std::to_string(word(random)), r,
                                  r ? "" : "x", 0, 2.0});
        }
        sqlite3_exec(journal.Handle(), "COMMIT", nullptr, nullptr, nullptr);
    }
    ~BigJournal() {
        journal.Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    Journal journal;
};

BigJournal& Big() {
    static BigJournal big;
    return big;
}

void BM_DueListFromJournal(benchmark::State& state) {
    const Journal& journal = Big().journal;
    for (auto _ : state) {
        const std::vector<MemoryCard> cards = MemoryCards(MemoryAnswersOf(journal), kToday);
        const std::vector<DueCard> due = DueList(cards, kToday);
        benchmark::DoNotOptimize(due.data());
        state.counters["due"] = static_cast<double>(due.size());
    }
    state.SetLabel("200000 answers, 5000 words");
}
BENCHMARK(BM_DueListFromJournal)->Unit(benchmark::kMillisecond);

void BM_ReadAnswers(benchmark::State& state) {
    const Journal& journal = Big().journal;
    for (auto _ : state) benchmark::DoNotOptimize(MemoryAnswersOf(journal).data());
}
BENCHMARK(BM_ReadAnswers)->Unit(benchmark::kMillisecond);

void BM_CardsAndDueList(benchmark::State& state) {
    const std::vector<MemoryAnswer> answers = MemoryAnswersOf(Big().journal);
    for (auto _ : state) {
        const std::vector<MemoryCard> cards = MemoryCards(answers, kToday);
        benchmark::DoNotOptimize(DueList(cards, kToday).data());
    }
}
BENCHMARK(BM_CardsAndDueList)->Unit(benchmark::kMillisecond);

// Learners whose memory has other parameters than the defaults: the fit
// and both held-out figures.
void BM_FitSimulatedLearner(benchmark::State& state) {
    static const FsrsParameters kTruths[] = {
        ParametersWith({{20, 0.45}, {8, 1.2}, {11, 1.0}, {2, 1.0}}),
        ParametersWith({{0, 1.5}, {2, 8.0}, {8, 2.4}, {10, 1.2}, {14, 1.0}}),
        ParametersWith({{4, 8.5}, {6, 1.5}, {9, 0.35}, {20, 0.3}}),
        ParametersWith({{7, 0.05}, {12, 0.15}, {13, 0.5}, {17, 1.0}, {19, 0.2}}),
    };
    const auto learner = static_cast<size_t>(state.range(0));
    const std::vector<MemoryAnswer> answers = SimulatedLearner(kTruths[learner], 1000, 720, 100 + learner);
    MemoryFit fit;
    for (auto _ : state) fit = FitMemory(answers, 20000 + 730);
    state.counters["answers"] = fit.scoredAnswers;
    state.counters["held_out"] = fit.heldOut;
    state.counters["default_loss"] = fit.defaultLoss;
    state.counters["fitted_loss"] = fit.fittedLoss;
}
BENCHMARK(BM_FitSimulatedLearner)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The journal is written before any timing (and outside what a
    // callgrind run toggled on the benchmarks counts).
    Big();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
