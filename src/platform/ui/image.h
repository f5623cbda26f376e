#pragma once
// A picture on screen. Images filled from one side (progress and power bars) show only the
// fill amount of their picture.

#include "platform/core/engine.h"
#include "platform/drawables/drawable.h"

namespace sb {

enum class ImageFill { None, Horizontal, Vertical, Radial };
template <>
struct EnumNames<ImageFill> {
    static constexpr std::array values = {std::pair{ImageFill::None, "None"}, std::pair{ImageFill::Horizontal, "Horizontal"},
                                          std::pair{ImageFill::Vertical, "Vertical"}, std::pair{ImageFill::Radial, "Radial"}};
};

class Image : public Component {
    SB_COMPONENT(Image)
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    ImageFill fill = ImageFill::None;
    float fillAmount = 1;  // 0 to 1

    void setFillAmount(float f);

    static void describe(Describe<Image>& d);
};

// A picture placed in the world (stickers on the course), not on the screen: a quad in the
// object's local x-y plane, centred on it.
class SpriteDrawable : public Drawable {
    SB_COMPONENT(SpriteDrawable)
public:
    DrawableKind kind() const override { return DrawableKind::Sprite; }
    Bounds worldBounds() const override;

    Sprite sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};  // world units

    static void describe(Describe<SpriteDrawable>& d);
};

}  // namespace sb
