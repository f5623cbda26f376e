/*
 * Gives the widgets their behaviour and names their fields for describe. Buttons and sliders both
 * act through bindings: read checks a binding against its target's type when it is loaded, and run
 * looks the operation up again by name when the widget is used. A press or a changed value goes
 * through a copy of the binding list in order.
 */
#include <algorithm>
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/button_presses.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sb {

void Text::describe(Describe<Text>& d) {
    d.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("align", &Text::align)
        .field("bold", &Text::bold);
}

void Image::setFillAmount(float f) { fillAmount = std::clamp(f, 0.0f, 1.0f); }

void Image::describe(Describe<Image>& d) {
    d.field("sprite", &Image::sprite).field("color", &Image::color).field("fill", &Image::fill).field("fillAmount", &Image::fillAmount);
}

Bounds SpriteDrawable::worldBounds() const {
    // The quad is centred, so the box takes half the size each way: a size of 2 by 1 reaches 1 and
    // 0.5 from the centre, with no depth.
    return transformBounds(transform().worldMatrix(), Bounds{Vec3(0), Vec3(size.x / 2, size.y / 2, 0)});
}

void SpriteDrawable::describe(Describe<SpriteDrawable>& d) {
    d.field("sprite", &SpriteDrawable::sprite).field("color", &SpriteDrawable::color).field("size", &SpriteDrawable::size);
}

bool ButtonBinding::run() const {
    Component* c = target.get();
    if (!c) return false;
    const OperationInfo* op = c->type().operation(operation);
    if (!op) return false;
    op->call(*c, argument);
    return true;
}

void FieldCodec<ButtonBinding>::read(ButtonBinding& f, const nlohmann::json& v, FieldReader& r) {
    if (!v.is_object()) detail::wrongType("a binding {\"target\": \"@id:Type\", \"op\": \"Name\"}", v);
    if (!v.contains("target") || !v.contains("op") || !v["op"].is_string()) throw FieldError("a binding needs \"target\" and \"op\"");
    // The target comes first because its type decides which operations exist and what argument the
    // chosen one takes.
    FieldCodec<Ref<Component>>::read(f.target, v["target"], r);
    f.operation = v["op"].get<std::string>();
    const OperationInfo* op = f.target->type().operation(f.operation);
    if (!op) throw FieldError(fmt::format("{} has no operation {}", f.target->type().name, f.operation));
    f.argument = {};
    const nlohmann::json* arg = v.contains("arg") ? &v["arg"] : nullptr;
    // Throws, so the cases below may use the argument straight after their check.
    auto mismatch = [&] { throw FieldError(fmt::format("{}.{} takes {}", f.target->type().name, f.operation, argKindName(op->arg))); };
    switch (op->arg) {
        case ArgKind::None:
            if (arg) mismatch();
            break;
        case ArgKind::Int:
            // A number written as 3.0 is not an integer to the JSON library and is refused here,
            // while a float operation takes both 3 and 3.0.
            if (!arg || !arg->is_number_integer()) mismatch();
            f.argument = detail::int32(*arg, "an int argument");
            break;
        case ArgKind::Float:
            if (!arg || !arg->is_number()) mismatch();
            f.argument = detail::finiteFloat(*arg, "a float argument");
            break;
        case ArgKind::Bool:
            if (!arg || !arg->is_boolean()) mismatch();
            f.argument = arg->get<bool>();
            break;
        case ArgKind::Text:
            if (!arg || !arg->is_string()) mismatch();
            f.argument = arg->get<std::string>();
            break;
    }
}

void FieldCodec<ButtonBinding>::copy(ButtonBinding& d, const ButtonBinding& s, const CloneMap& map) {
    // Only the target goes through the clone map; the operation's name and its argument are plain
    // values.
    FieldCodec<Ref<Component>>::copy(d.target, s.target, map);
    d.operation = s.operation;
    d.argument = s.argument;
}

std::string FieldCodec<ButtonBinding>::text(const ButtonBinding& f) {
    return (f.target ? f.target->type().name : std::string("none")) + "." + f.operation;
}

bool Button::press() {
    if (!canBePressed()) return false;
    // Logged before the bindings run, so the path is the one the button had when pressed, whatever
    // they change.
    if (auto* log = world().service<ButtonPressLog>()) log->add(objectPath(object()));
    // A binding may load a scene or hide this button; the list is copied first.
    auto bindings = onPress;
    for (auto& b : bindings) {
        // A failing binding is reported and the rest still run; the press counts as made either
        // way.
        if (!b.run()) Log::error("Button \"" + object().name() + "\": binding " + FieldCodec<ButtonBinding>::text(b) + " has no target");
    }
    return true;
}

void Button::describe(Describe<Button>& d) {
    d.field("interactable", &Button::interactable)
        .field("onPress", &Button::onPress)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("tooltip", &Button::tooltip)
        .field("focusFirst", &Button::focusFirst);
}

float Slider::constrain(float v) const {
    // The ends may be given in either order: 10 and 0 mean the same range as 0 and 10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return integersOnly ? std::round(v) : v;
}

void Slider::setValue(float v) {
    float next = constrain(v);
    // Compares after constraining, so a slider from 0 to 1 that stands at 1 ignores a call with 5.
    if (next == value) return;
    // Stored before the bindings run, so they read the new value, and one that sets the same value
    // again stops at the test above.
    value = next;
    auto bindings = onValueChanged;
    for (auto& b : bindings) b.run();
}

void Slider::describe(Describe<Slider>& d) {
    d.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("integersOnly", &Slider::integersOnly)
        .field("interactable", &Slider::interactable)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("value", &Slider::value);
}

}  // namespace sb
