/*
 * Shows the age panel when no nonzero mark is stored, then serves its slider and button; both read
 * the age through SliderValue, so a missing slider counts as 0 for each.
 */
#include "frontend/PrivacyAgePolicy.h"

#include "shared/Showing.h"

void PrivacyAgePolicy::onStart() {
    sb::PreferenceStore& prefs = world().prefs();
    if (prefs.getInt("PrivacyAge", 0) != 0) return;
    game::show(PrivacyPanel, true);
    prefs.setInt("PrivacyAge", 1);
}

float PrivacyAgePolicy::SliderValue() const {
    if (sb::Slider* s = slider.get()) return s->value;
    sb::Log::info("The age gate has no slider; the age reads as 0");
    return 0;
}

void PrivacyAgePolicy::TextChange() {
    // Truncated toward zero: 18.7 reads 18.
    game::setText(ageText, std::to_string(static_cast<int>(SliderValue())) + " Year(s) old");
}

void PrivacyAgePolicy::Agree() {
    // Tests the slider's own value, not the truncated label: 18.7 closes the panel, while 0 keeps
    // it up.
    if (SliderValue() > 0) game::show(PrivacyPanel, false);
}

void PrivacyAgePolicy::describe(sb::Describe<PrivacyAgePolicy>& d) {
    d.field("PrivacyPanel", &PrivacyAgePolicy::PrivacyPanel)
        .field("slider", &PrivacyAgePolicy::slider)
        .field("ageText", &PrivacyAgePolicy::ageText);
    d.op("TextChange", &PrivacyAgePolicy::TextChange).op("Agree", &PrivacyAgePolicy::Agree);
}
