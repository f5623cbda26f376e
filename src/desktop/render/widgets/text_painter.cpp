/*
 * Passes an enabled, non-empty text to the frame's text drawing, with its colour faded on a
 * disabled button.
 */
#include "desktop/render/widgets/text_painter.h"

#include "platform/ui/ui.h"

namespace app {

void TextPainter::paint(sb::SceneObject& object, const sb::ScreenRect::Box& box, UiFrame& frame) {
    auto* text = object.findComponent<sb::Text>();
    if (!text || !text->enabled() || text->text.empty()) return;
    // Whatever is neither left nor right is centred.
    TextWrapAlign align = text->align == sb::TextAlign::Left    ? TextWrapAlign::Left
                          : text->align == sb::TextAlign::Right ? TextWrapAlign::Right
                                                                : TextWrapAlign::Center;
    // Only the direct parent is asked for a button below; a text nested deeper keeps its own
    // alpha.
    glm::vec4 color = rgba(text->color);
    // Text on a disabled button fades with it.
    if (auto* button = object.parent() ? object.parent()->findComponent<sb::Button>() : nullptr; button && !button->canBePressed())
        color.a *= button->disabledColor.a;
    frame.text(text->text, box, text->fontSize, color, text->bold, align);
}

}  // namespace app
