#pragma once
// Buttons and sliders run named operations of behaviours when pressed or moved.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace sb {

// One entry of a button's press list: an operation of a component, with an optional argument.
struct ButtonBinding {
    Ref<Component> target;
    std::string operation;
    OpArgument argument;
    // Runs the operation; false when the target is gone or has no such operation.
    bool run() const;
};

template <>
struct FieldCodec<ButtonBinding> {
    static std::string name() { return "binding"; }
    // {"target": "@id:Type", "op": "Name", "arg": 3}
    static void read(ButtonBinding& f, const nlohmann::json& v, FieldReader& r);
    static void copy(ButtonBinding& d, const ButtonBinding& s, const CloneMap& map);
    static std::string text(const ButtonBinding& f);
};

class Button : public Component {
    SB_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<ButtonBinding> onPress;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // What the button does, in a few words, for a button that shows only an icon: the window
    // shows it while the pointer rests on the button or the keyboard's focus is on it.
    std::string tooltip;
    // Where the keyboard's focus starts on the screen the button is on (its main button); without
    // one the focus starts on the biggest button.
    bool focusFirst = false;

    // A press runs the bindings in order, only while the object is active and the button
    // interactable and enabled. Returns whether it ran.
    bool press();
    bool canBePressed() const { return interactable && isLive(); }

    static void describe(Describe<Button>& d);
};

class Slider : public Component {
    SB_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    bool integersOnly = false;
    bool interactable = true;
    std::vector<ButtonBinding> onValueChanged;
    float value = 0;

    // Clamps (and rounds, for whole numbers); runs the bindings when the value changed.
    void setValue(float v);
    float constrain(float v) const;

    static void describe(Describe<Slider>& d);
};

}  // namespace sb
