// The scene-file loader: a file's text read, checked and built into objects with every field
// read (no scene wakes them). Whatever the text, the loader returns objects or problems.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/scene_file.h"
#include "platform/core/scene_object.h"
#include "startup/game_types.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app::registerGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    sb::SceneFileContents contents = sb::readSceneText(text, "fuzz.json");
    for (const sb::SceneProblem& p : contents.problems) (void)p.text();
    // A file without problems is handed out whole: every object of it is there.
    if (contents.problems.empty())
        for (const auto& o : contents.objects) (void)o->transform().position();
    return 0;
}
