#pragma once
// The age gate: shown once per installation ("PrivacyAge" is stored the moment it opens, so a
// player who leaves without answering is not asked again), with a label kept in step with the
// age slider, closed when the player agrees with an age above zero. The age is not kept.

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class PrivacyAgePolicy : public sb::Behaviour {
    SB_COMPONENT(PrivacyAgePolicy)
public:
    sb::ObjectRef PrivacyPanel;  // hidden in the scene until shown here
    sb::Ref<sb::Slider> slider;
    sb::Ref<sb::Text> ageText;

    void onStart() override;

    void TextChange();
    void Agree();

    static void describe(sb::Describe<PrivacyAgePolicy>& d);

private:
    float SliderValue() const;
};
