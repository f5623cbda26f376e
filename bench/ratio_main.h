#pragma once
// The main() of a benchmark program whose figures are ratios: each pair compares a benchmark
// with its baseline from the same run, so a noisy shared machine slows both alike. Repeats
// every benchmark (interleaved) and compares the fastest repetitions. A benchmark may also
// measure a ratio inside one run and keep it as a counter (the physics phase over Box2D's
// step, game seconds over wall seconds); a counter aim reads its median over the repetitions.
//
//   SB_RATIO_MAIN({"Load", "ParseOnly", 3.0}, {"Other", "ParseOnly"}, ...)
//   SB_COUNTER_MAIN({"BM_Ride", "game_s_per_wall_s", 1000, true}, ...)
//   SB_RATIO_AND_COUNTER_MAIN(({{"Load", "ParseOnly", 3.0}}), ({{"BM_Level", "phase_over_box2d", 1.15}}))

#include <benchmark/benchmark.h>

#include <algorithm>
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

// A counter of every run of one benchmark function (each of its arguments), held to an aim.
struct CounterAim {
    std::string benchmark;  // the function's name
    std::string counter;
    double aim = 0;        // 0: shown for reference only
    bool atLeast = false;  // the aim is a floor, not a ceiling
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
            for (auto& [counter, value] : r.counters) {
                auto& runsOf = counters[name + "\t" + counter];
                runsOf[r.run_name.str()].push_back(value.value);
            }
        }
    }
    std::map<std::string, double> fastest;
    // function \t counter -> run name -> value of each repetition
    std::map<std::string, std::map<std::string, std::vector<double>>> counters;
};

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

inline int runRatios(int argc, char** argv, const std::vector<Ratio>& ratios, const std::vector<CounterAim>& aims = {}) {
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
    for (const CounterAim& a : aims) {
        auto it = reporter.counters.find(a.benchmark + "\t" + a.counter);
        if (it == reporter.counters.end()) continue;
        for (auto& [run, values] : it->second) {
            double v = median(values);
            if (a.aim <= 0) {
                std::printf("ratio %s %s = %.2f (for reference)\n", run.c_str(), a.counter.c_str(), v);
                continue;
            }
            bool ok = a.atLeast ? v >= a.aim : v <= a.aim;
            missed += !ok;
            std::printf("ratio %s %s = %.2f (aim: at %s %.2f) %s\n", run.c_str(), a.counter.c_str(), v, a.atLeast ? "least" : "most", a.aim,
                        ok ? "ok" : "MISSED");
        }
    }
    return missed ? 1 : 0;
}

}  // namespace sbbench

#define SB_RATIO_MAIN(...) \
    int main(int argc, char** argv) { return ::sbbench::runRatios(argc, argv, {__VA_ARGS__}); }
// Counter aims alone.
#define SB_COUNTER_MAIN(...) \
    int main(int argc, char** argv) { return ::sbbench::runRatios(argc, argv, {}, {__VA_ARGS__}); }
// Both kinds: each argument a braced list in parentheses.
#define SB_RATIO_AND_COUNTER_MAIN(ratios, aims)                                                                                 \
    int main(int argc, char** argv) {                                                                                           \
        return ::sbbench::runRatios(argc, argv, std::vector<::sbbench::Ratio> ratios, std::vector<::sbbench::CounterAim> aims); \
    }
