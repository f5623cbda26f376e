// A QA script's text: split into words, every line checked against the command table; then
// each value of an accepted script read as scene-file values of the common field types are.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/field_types.h"
#include "qa/script/script.h"
#include "qa/script/script_values.h"
#include "startup/game_types.h"

namespace {

// Values that name objects find none: only their form is read.
class NoObjects final : public sb::FieldReader {
public:
    sb::SceneObject* object(std::string_view) override { return nullptr; }
};

template <class T>
void readAs(const nlohmann::json& value) {
    T field{};
    NoObjects reader;
    try {
        sb::fieldType<T>().read(&field, value, reader);
    } catch (const sb::FieldError&) {}
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app::registerGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    app::script::Script script;
    try {
        script = app::script::parse("fuzz.script", text);
    } catch (const app::script::ScriptError&) {
        return 0;
    }
    for (const auto& command : script.commands) {
        for (const auto& token : command.args) {
            nlohmann::json value = app::script::toJson(token);
            readAs<int>(value);
            readAs<float>(value);
            readAs<bool>(value);
            readAs<sb::Vec3>(value);
            readAs<sb::Color>(value);
            readAs<std::vector<float>>(value);
        }
    }
    return 0;
}
