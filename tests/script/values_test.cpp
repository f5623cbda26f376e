// Values typed into a script are read as a scene file's are, and refused by name whatever
// their bytes.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "qa/script/script_values.h"

namespace {

using app::script::Token;

TEST(ScriptValues, AValueAFieldCannotHoldIsRefusedByName) {
    struct Case {
        const char* field;
        Token value;
        std::string refusal;
    };
    // Invalid UTF-8 is replaced byte by byte, so two bad bytes print as two U+FFFD marks.
    // 4294967296 is 2 to the 32nd, while 1e400 is not taken as a number and is reported as a text.
    // The 300 sevens are cut after 119, with dots in place of the rest and the closing quote.
    const Case cases[] = {
        {"GameplayController.gameWin",
         {"\x82\xff", true},
         "cannot set GameplayController.gameWin: expected true or false but found a text (\"\xEF\xBF\xBD\xEF\xBF\xBD\")"},
        {"GameplayController.chance",
         {"1e400", false},
         "cannot set GameplayController.chance: expected an integer but found a text (\"1e400\")"},
        {"GameplayController.chance",
         {"4294967296", false},
         "cannot set GameplayController.chance: expected an integer but found 4294967296, out of 32-bit range"},
        {"GameplayController.chance",
         {std::string(300, '7'), true},
         "cannot set GameplayController.chance: expected an integer but found a text (\"" + std::string(119, '7') + "...)"},
    };
    sb::World world;
    // The refusal comes back as a string and not as an exception, so it can be compared directly.
    for (const Case& c : cases) EXPECT_EQ(app::script::setStatic(world, c.field, c.value), c.refusal) << c.value.text;
}

}  // namespace
