#pragma once
// The main() of a plain benchmark program: the game's component types are registered first, as
// the executable does, so the benchmarks can read the game's scenes.
//
//   SB_BENCH_MAIN()

#include <benchmark/benchmark.h>

#include "startup/game_types.h"

#define SB_BENCH_MAIN()                                                   \
    int main(int argc, char** argv) {                                     \
        app::registerGameTypes();                                         \
        benchmark::Initialize(&argc, argv);                               \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        benchmark::RunSpecifiedBenchmarks();                              \
        benchmark::Shutdown();                                            \
        return 0;                                                         \
    }
