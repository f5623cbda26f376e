// The monkey soak's short form: random play through both level flows, a few game minutes
// each, ends with no rule of the saved game broken and no crash, abort or sanitizer report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_program.h"

namespace {

struct Soak {
    const char* flow;
    int seed;
    friend std::ostream& operator<<(std::ostream& out, const Soak& s) { return out << s.flow << " flow, seed " << s.seed; }
};

class MonkeySoak : public testing::TestWithParam<Soak> {};

TEST_P(MonkeySoak, PlaysWithoutBreakingAnything) {
    const Soak& soak = GetParam();
    // A sanitizer's report stops the program (it would only print otherwise).
    sbtest::ProgramRun run = sbtest::runCommand(
        "env UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 SDL_AUDIODRIVER=dummy " + sbtest::shellWord(std::string(STUNTBIKE_MONKEY)) +
        " --hours 0.05 --session-minutes 1.5 --flow " + soak.flow + " --seed " + std::to_string(soak.seed));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, testing::HasSubstr("no rule broken"));
}

INSTANTIATE_TEST_SUITE_P(Flows, MonkeySoak, testing::Values(Soak{"controller", 1}, Soak{"rider", 2}),
                         [](const auto& info) { return std::string(info.param.flow); });

}  // namespace
