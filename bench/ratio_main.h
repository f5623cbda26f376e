#pragma once
// The main() of a benchmark program whose figures are ratios: each pair compares a benchmark
// with its baseline from the same run, so a noisy shared machine slows both alike. Repeats
// every benchmark (interleaved) and compares the fastest repetitions.
//
//   SB_RATIO_MAIN({"Load", "ParseOnly", 3.0}, {"Other", "ParseOnly"}, ...)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "startup/game_types.h"

namespace sbbench {

struct Ratio {
    std::string measured;
    std::string baseline;
    double aim = 0;  // at most this many times the baseline; 0: shown for reference only
};

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            std::string name = r.run_name.function_name;
            double t = r.GetAdjustedRealTime();
            auto it = fastest.find(name);
            if (it == fastest.end() || t < it->second) fastest[name] = t;
        }
    }
    std::map<std::string, double> fastest;
};

inline int runRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    app::registerGameTypes();
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=5", interleave = "--benchmark_enable_random_interleaving=true";
    bool userReps = false;
    for (int i = 1; i < argc; ++i) userReps |= std::string(argv[i]).starts_with("--benchmark_repetitions");
    if (!userReps) {
        args.push_back(reps.data());
        args.push_back(interleave.data());
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int missed = 0;
    std::printf("\n");
    for (const Ratio& r : ratios) {
        auto m = reporter.fastest.find(r.measured), b = reporter.fastest.find(r.baseline);
        if (m == reporter.fastest.end() || b == reporter.fastest.end()) continue;
        double ratio = m->second / b->second;
        if (r.aim <= 0) {
            std::printf("ratio %s / %s = %.2f (for reference)\n", r.measured.c_str(), r.baseline.c_str(), ratio);
            continue;
        }
        missed += ratio > r.aim;
        std::printf("ratio %s / %s = %.2f (aim: at most %.1f) %s\n", r.measured.c_str(), r.baseline.c_str(), ratio, r.aim,
                    ratio <= r.aim ? "ok" : "MISSED");
    }
    return missed ? 1 : 0;
}

}  // namespace sbbench

#define SB_RATIO_MAIN(...) \
    int main(int argc, char** argv) { return ::sbbench::runRatios(argc, argv, {__VA_ARGS__}); }
