/*
 * A plain holder of a string and how it is to look; nothing here measures, wraps or draws it.
 * setText only stores the string, and describe registers the fields by name.
 */
#pragma once
// A line or block of text on screen.

#include <string>

#include "platform/core/engine.h"

namespace sb {

enum class TextAlign { Left, Center, Right };
template <>
struct EnumNames<TextAlign> {
    static constexpr std::array values = {std::pair{TextAlign::Left, "Left"}, std::pair{TextAlign::Center, "Center"},
                                          std::pair{TextAlign::Right, "Right"}};
};

class Text : public Component {
    SB_COMPONENT(Text)
public:
    std::string text;
    float fontSize = 32;  // reference pixels
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool bold = false;

    void setText(std::string t) { text = std::move(t); }

    static void describe(Describe<Text>& d);
};

}  // namespace sb
