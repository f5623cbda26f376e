/*
 * Shows the tip at the running count modulo the list's length: with 5 tips, count 7 gives index 2.
 */
#include "frontend/LoadingTips.h"

void LoadingTips::onEnable() {
    if (tips.empty() || !tipText) return;
    tipText->setText(tips[static_cast<std::size_t>(shown()) % tips.size()]);
    ++shown();
}

void LoadingTips::describe(sb::Describe<LoadingTips>& d) {
    d.field("tips", &LoadingTips::tips).field("tipText", &LoadingTips::tipText);
    d.staticField("shown", &LoadingTips::shown);
}
