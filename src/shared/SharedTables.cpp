/*
 * Turns the JSON list "dancers" into a vector whose positions are the bike indexes, and looks
 * names up in it by that index. Reading is all or nothing: one bad entry drops the names gathered
 * before it, so no later name can slide onto another bike's index.
 */
#include "shared/SharedTables.h"

#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "platform/core/json_text.h"

namespace game {

// The pointer leads into dancerOfBike, so it holds only while the table is neither changed nor
// destroyed.
const char* SharedTables::dancerFor(int bike) const {
    if (bike < 0 || bike >= static_cast<int>(dancerOfBike.size())) return nullptr;
    return dancerOfBike[static_cast<std::size_t>(bike)].c_str();
}

SharedTables readSharedTables(const std::filesystem::path& file, std::string& problem) {
    problem.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = fmt::format("{} cannot be read", file.string());
        return {};
    }
    std::string text{std::istreambuf_iterator<char>(in), {}};
    nlohmann::json doc;
    sb::JsonRefusal why;
    if (!sb::parseJson(text, doc, why)) {
        problem = fmt::format("{} is not JSON (at byte {}: {})", file.string(), why.byte, why.message);
        return {};
    }
    auto dancers = doc.is_object() ? doc.find("dancers") : doc.end();
    if (!doc.is_object() || dancers == doc.end() || !dancers->is_array()) {
        problem = fmt::format("{} has no list \"dancers\"", file.string());
        return {};
    }
    SharedTables tables;
    for (const auto& name : *dancers) {
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            // The count of names accepted so far is also the bad entry's index, from 0: after two
            // good names it reports dancer 2.
            problem = fmt::format("{}: dancer {} of \"dancers\" is {}, not an object's name", file.string(), tables.dancerOfBike.size(),
                                  name.dump());
            return {};
        }
        tables.dancerOfBike.push_back(name.get<std::string>());
    }
    return tables;
}

}  // namespace game
