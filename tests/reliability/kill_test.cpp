// The kill test's short form: a few kills at points the seed picks.
#include <gtest/gtest.h>

#include "reliability/kill/kill_rounds.h"
#include "support/temp_folder.h"

namespace {

TEST(KillTest, EveryAcknowledgedWriteSurvivesASigkill) {
    sbtest::TempFolder data;
    reliability::KillPlan plan;
    plan.monkey = STUNTBIKE_MONKEY;
    plan.game = STUNTBIKE_BINARY;
    plan.dataDir = data.path();
    plan.seed = 18;
    plan.kills = 6;
    reliability::KillReport report = reliability::killRounds(plan);
    for (const auto& p : report.problems) ADD_FAILURE() << p;
    EXPECT_EQ(report.kills, plan.kills);
    EXPECT_EQ(report.lost, 0);
    EXPECT_GE(report.acknowledged, plan.kills);
}

}  // namespace
