/*
 * Feeds faulty scene texts to the scene reader and compares the problems it returns with the exact
 * wording expected. Most of the work is in a table of cases, each read from memory under the name
 * e.json, where only the first problem counts. The other tests put a broken file behind a running
 * world, collect the whole list of problems of one text, and read asset names with and without a
 * catalogue. Throughout, a scene with a problem hands out no objects, so a caller has nothing
 * half-built to start.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/scene_file.h"
#include "scenefile/sampler.h"
#include "support/temp_folder.h"

using namespace sb;
using sbtest::journal;

namespace {

// One object list per case; a scene around it. The expected text is the first problem.
std::string scene(const std::string& objects) { return R"({"scene": "E", "objects": [)" + objects + "]}"; }

// One row of the table: a label for failure messages, the whole text of the scene file, and the
// first problem's full text, which must match to the letter.
struct Case {
    const char* what;
    std::string text;
    std::string message;
};

// The range cases sit just past what each type holds or well beyond it: 1e39 and -4e38 are
// ordinary doubles but exceed a float's roughly 3.4e38, while -2147483649 is one below the
// smallest 32-bit integer. 1e400 does not even fit a double, so the JSON parser itself refuses it
// and the message gives a place in the text instead of an object.
std::vector<Case> cases() {
    // Syntax errors give line and column, so respacing a text changes its message. In the nesting
    // case six brackets and braces are open before the label's value, whose first '[' is at column
    // 93 and level 7; level 129, the first past the limit of 128, is therefore at column 93 + 122
    // = 215. In the cycle case x stands apart from the loop and is not named; the path starts at
    // a, the first member in the file.
    return {
        {"unknown component type", scene(R"({"id": "a", "components": [{"type": "Nope"}]})"),
         R"(e.json: object "a", field "components[0].type": unknown component type "Nope")"},
        {"unknown field", scene(R"({"id": "a", "components": [{"type": "Probe", "fields": {"lable": "x"}}]})"),
         R"(e.json: object "a", field "Probe.lable": unknown field of Probe (it has label, counter, other, others, partner))"},
        {"static field", scene(R"({"id": "a", "components": [{"type": "FieldSampler", "fields": {"level": 3}}]})"),
         R"(e.json: object "a", field "FieldSampler.level": is a static field, which a scene file does not set)"},
        {"unresolved object reference", scene(R"({"id": "a", "components": [{"type": "Probe", "fields": {"other": "@ghost"}}]})"),
         R"(e.json: object "a", field "Probe.other": unresolved reference @ghost)"},
        {"unresolved component reference",
         scene(R"({"id": "b"}, {"id": "a", "components": [{"type": "Probe", "fields": {"partner": "@b:Probe"}}]})"),
         R"(e.json: object "a", field "Probe.partner": @b has no component Probe of the field's type)"},
        {"reference in a list", scene(R"({"id": "a", "components": [{"type": "Probe", "fields": {"others": ["@a", "@nobody"]}}]})"),
         R"(e.json: object "a", field "Probe.others": element 1: unresolved reference @nobody)"},
        {"wrong value type", scene(R"({"id": "a", "components": [{"type": "Probe", "fields": {"counter": "3"}}]})"),
         R"(e.json: object "a", field "Probe.counter": expected an integer but found a text ("3"))"},
        {"reference that is no reference", scene(R"({"id": "a", "components": [{"type": "Probe", "fields": {"other": "a"}}]})"),
         R"(e.json: object "a", field "Probe.other": expected a reference "@id" or "@id:Type" but found a text ("a"))"},
        {"unknown enum value", scene(R"({"id": "a", "components": [{"type": "FieldSampler", "fields": {"mood": "Angry"}}]})"),
         R"(e.json: object "a", field "FieldSampler.mood": unknown value "Angry" (one of Calm, Wild, Sleepy))"},
        {"duplicate id", scene(R"({"id": "a"}, {"id": "b"}, {"id": "a"})"),
         R"(e.json: object "a", field "id": duplicate id (objects[0] has it too))"},
        {"cycle in parents", scene(R"({"id": "x"}, {"id": "a", "parent": "b"}, {"id": "b", "parent": "c"}, {"id": "c", "parent": "a"})"),
         R"(e.json: object "a", field "parent": parents form a cycle: a -> b -> c -> a)"},
        {"own parent", scene(R"({"id": "a", "parent": "a"})"), R"(e.json: object "a", field "parent": parents form a cycle: a -> a)"},
        {"unknown parent", scene(R"({"id": "a", "parent": "rig"})"), R"(e.json: object "a", field "parent": no object has the id "rig")"},
        {"missing id", scene(R"({"id": "a"}, {"name": "Nameless"})"), R"(e.json: objects[1], field "id": missing id)"},
        {"id with a colon", scene(R"({"id": "a:b"})"),
         R"(e.json: objects[0], field "id": an id is a non-empty text without '@', ':' or spaces, not "a:b")"},
        {"misspelt object key", scene(R"({"id": "a", "postion": [0, 0, 0]})"),
         R"(e.json: object "a", field "postion": unknown key (an object has id, name, tag, active, parent, position, rotation or quat, scale, components))"},
        {"short vector", scene(R"({"id": "a", "position": [1, 2]})"),
         R"(e.json: object "a", field "position": expected a list of 3 numbers but found a list ([1,2]))"},
        {"rotation twice", scene(R"({"id": "a", "rotation": [0, 0, 0], "quat": [1, 0, 0, 0]})"),
         R"(e.json: object "a", field "quat": give "rotation" (degrees) or "quat" [w, x, y, z], not both)"},
        {"no scene name", R"({"objects": []})", R"(e.json: field "scene": expected the scene's name as a text)"},
        {"bad JSON", "{\"scene\": \"E\",\n \"objects\": [\n  {\"id\": \"a\",, }\n]}",
         "e.json:3:14: bad JSON: syntax error while parsing object key - unexpected ','; expected string literal"},
        {"number beyond a double's range", "{\"scene\": \"E\",\n \"objects\": [{\"id\": \"a\", \"position\": [1e400, 0, 0]}]}",
         "e.json:2:43: bad JSON: number overflow parsing '1e400'"},
        {"nested too deep",
         scene(R"({"id": "a", "components": [{"type": "Probe", "fields": {"label": )" + std::string(200, '[') + std::string(200, ']') +
               "}}]}"),
         "e.json:1:215: bad JSON: nested deeper than 128 levels"},
        {"position beyond a float's range", scene(R"({"id": "a", "position": [0, 1e39, 0]})"),
         R"(e.json: object "a", field "position": expected a number but found 1e+39, beyond a float's range)"},
        {"float field beyond a float's range",
         scene(R"({"id": "a", "components": [{"type": "FieldSampler", "fields": {"speed": -4e38}}]})"),
         R"(e.json: object "a", field "FieldSampler.speed": expected a number but found -4e+38, beyond a float's range)"},
        {"vector element beyond a float's range",
         scene(R"({"id": "a", "components": [{"type": "FieldSampler", "fields": {"points": [[0, 0, 0], [0, 0, 1e300]]}}]})"),
         R"(e.json: object "a", field "FieldSampler.points": element 1: expected a number but found 1e+300, beyond a float's range)"},
        {"integer beyond 32 bits", scene(R"({"id": "a", "components": [{"type": "Probe", "fields": {"counter": 18446744073709551615}}]})"),
         R"(e.json: object "a", field "Probe.counter": expected an integer but found 18446744073709551615, out of 32-bit range)"},
        {"enum number beyond 32 bits", scene(R"({"id": "a", "components": [{"type": "FieldSampler", "fields": {"mood": -2147483649}}]})"),
         R"(e.json: object "a", field "FieldSampler.mood": expected an integer but found -2147483649, out of 32-bit range)"},
    };
}

TEST(SceneFileErrors, EachProblemIsNamedByFileObjectAndField) {
    for (const Case& c : cases()) {
        SceneFileContents contents = readSceneText(c.text, "e.json");
        // The next line calls front(), which needs a non-empty list, so this has to be an ASSERT.
        // It leaves the test at once, and the cases after a failing one are then not run.
        ASSERT_FALSE(contents.problems.empty()) << c.what;
        EXPECT_EQ(contents.problems.front().text(), c.message) << c.what;
        EXPECT_TRUE(contents.objects.empty()) << c.what << ": nothing of a refused scene is handed out";
    }
}

TEST(SceneFileErrors, AProblemAnywhereRefusesTheWholeSceneAndNothingOfItRuns) {
    sbtest::TempFolder folder("errors");
    std::filesystem::path dir = folder.path();
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // anything loads it. The good object comes first on purpose: its Probe would write to the
    // journal if the scene were started up to the object that fails.
    std::ofstream(dir / "Broken.json") << R"({"scene": "Broken", "objects": [
        {"id": "good", "components": [{"type": "Probe", "fields": {"label": "good"}}]},
        {"id": "bad", "components": [{"type": "Probe", "fields": {"label": "bad", "partner": "@good:Nope"}}]}]})";

    World world;
    world.scenes().add("Running", [](Scene& s) { s.createObject("Keeper"); });
    // The lambda copies dir, so the factory does not depend on the local variable when the world
    // calls it.
    world.scenes().add("Broken", SceneFactory([dir] { return std::make_unique<SceneFileBlueprint>(dir / "Broken.json"); }));
    world.scenes().load("Running");
    world.frame(1.0 / 60);
    // Emptied after the first scene is running, so that any line found later must come from the
    // refused one.
    journal().clear();

    // Capturing starts only now, which lets the test expect exactly one line for the refused load.
    CapturedLog log;
    world.scenes().load("Broken");
    world.frames(2);
    // A refused load leaves the old scene active with its objects, instead of leaving the world
    // without a scene.
    EXPECT_EQ(world.scenes().activeName(), "Running");
    EXPECT_NE(world.find("Keeper"), nullptr);
    // The message after << is evaluated only when the check fails, that is when there is a line,
    // so front() is not called on an empty list.
    EXPECT_TRUE(journal().lines.empty()) << journal().lines.front();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Scene 'Broken' could not be built: " + (dir / "Broken.json").generic_string() +
                                       R"(: object "bad", field "Probe.partner": @good has no component Nope of the field's type)");

    // Loading straight into a scene refuses it the same way, adding nothing.
    Scene& running = *world.scenes().active();
    std::size_t before = running.objects().size();
    // ADD_FAILURE is reached only if the load returns without throwing. An exception of another
    // type is not caught here and fails the test through gtest.
    try {
        loadSceneFile(dir / "Broken.json", running);
        ADD_FAILURE() << "loaded a broken scene";
    } catch (const SceneFileError& e) {
        EXPECT_EQ(e.problems().size(), 1u);
    }
    // An equal count shows that the good object, which precedes the faulty one in the file, was
    // not added either.
    EXPECT_EQ(running.objects().size(), before);
}

TEST(SceneFileErrors, EveryProblemOfAFileIsFound) {
    // Both objects have the id "a", so the messages alone do not tell them apart: the unknown type
    // and the two field values belong to the first, the repeated id and the parent to the second.
    auto contents = readSceneText(scene(R"(
        {"id": "a", "components": [{"type": "Nope"}, {"type": "Probe", "fields": {"counter": 1.5, "other": "@zz"}}]},
        {"id": "a", "parent": "q"})"),
                                  "e.json");
    std::vector<std::string> texts;
    for (auto& p : contents.problems) texts.push_back(p.text());
    // The order is part of the expectation, and it is not object by object. Ids, component types
    // and parents of both objects come before the field values, so the first object's counter
    // follows the second object's parent. The value 1.5 is refused, not rounded.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         R"(e.json: object "a", field "components[0].type": unknown component type "Nope")",
                         R"(e.json: object "a", field "id": duplicate id (objects[0] has it too))",
                         R"(e.json: object "a", field "parent": no object has the id "q")",
                         R"(e.json: object "a", field "Probe.counter": expected an integer but found a number (1.5))",
                         R"(e.json: object "a", field "Probe.other": unresolved reference @zz)",
                     }));
}

TEST(SceneFileErrors, AssetsAreCheckedAgainstTheContentWhenItIsKnown) {
    // The catalogue is filled by hand, so no content folder is needed. Only ui/gem and horn are
    // absent from it.
    AssetCatalogue assets;
    assets.addSprite("ui/coin");
    assets.addClip("engine", 2.5f);
    std::string text = scene(R"({"id": "a", "components": [{"type": "FieldSampler", "fields": {
        "icon": "ui/coin", "sound": "engine", "icons": ["ui/coin", "ui/gem"], "sounds": ["horn"]}}]})");

    auto checked = readSceneText(text, "e.json", &assets);
    std::vector<std::string> texts;
    for (auto& p : checked.problems) texts.push_back(p.text());
    // Names in a list are checked one by one and reported with their index: ui/coin at element 0
    // passes, ui/gem at element 1 does not. The single icon and sound are both known and give no
    // line.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         R"(e.json: object "a", field "FieldSampler.icons": element 1: no picture named "ui/gem" in the content)",
                         R"(e.json: object "a", field "FieldSampler.sounds": element 0: no sound named "horn" in the content)",
                     }));

    // Without a catalogue (no content/ yet) every name is taken as written.
    auto unchecked = readSceneText(text, "e.json");
    EXPECT_TRUE(unchecked.problems.empty());
    auto good =
        readSceneText(scene(R"({"id": "a", "components": [{"type": "FieldSampler", "fields": {"sound": "engine"}}]})"), "e.json", &assets);
    // A refused scene has no objects, so objects[0] below may be read only once this has passed.
    ASSERT_TRUE(good.problems.empty());
    // The file gives just the clip's name; its length of 2.5 comes from the catalogue entry made
    // above.
    EXPECT_FLOAT_EQ(good.objects[0]->findComponent<sbtest::FieldSampler>()->sound.length, 2.5f);
}

}  // namespace
