/*
 * Builds the promotions from the content's course and bike lists. gamePromotions reads each list
 * through listIn, turns every entry into a promotion or skips it, and then merges the two results.
 * Problems with the files are logged and leave fewer promotions; they do not reach the caller as
 * JSON errors.
 */
#include "startup/ad_promotions.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>

#include <fmt/format.h>

#include "platform/core/json_text.h"
#include "platform/core/log.h"

namespace app {

namespace {

nlohmann::json listIn(const std::filesystem::path& file, const char* key) {
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    nlohmann::json j;
    sb::JsonRefusal why;
    // The order of the tests matters: indexing with a key is valid only on an object, and on a
    // missing key it would insert a null. The empty array returned on failure makes the caller's
    // loop run zero times.
    if (!in || !sb::parseJson(text, j, why) || !j.is_object() || !j.contains(key) || !j[key].is_array()) {
        sb::Log::error(fmt::format("The rewarded videos' promotions: no list \"{}\" in {}", key, file.string()));
        return nlohmann::json::array();
    }
    return j[key];
}

std::string upper(std::string s) {
    // The cast is needed because toupper is undefined for negative values, which bytes above 127
    // have where char is signed.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string counted(int n, const char* one, const char* many) { return fmt::format("{} {}", n, n == 1 ? one : many); }

// A course by its loops and its jumps over pits: the loop picture when it has a loop.
std::optional<sb::AdPromotion> coursePromotion(const nlohmann::json& course) {
    if (!course.is_object() || !course.contains("level") || !course.contains("name") || !course.contains("track")) return std::nullopt;
    // Pieces are told apart by how their names begin. One "loop" piece and two "gap" pieces give
    // "1 loop and 2 jumps over pits, against the clock" with the loop picture.
    int loops = 0, gaps = 0;
    for (const auto& item : course["track"]) {
        if (!item.is_string()) continue;
        const std::string& piece = item.get_ref<const std::string&>();
        loops += piece.starts_with("loop");
        gaps += piece.starts_with("gap");
    }
    std::string title = fmt::format("LEVEL {}: {}", course["level"].get<int>(), upper(course["name"].get<std::string>()));
    std::string jumps = counted(gaps, "jump over a pit", "jumps over pits");
    std::string line = loops > 0 ? fmt::format("{} and {}, against the clock", counted(loops, "loop", "loops"), jumps)
                                 : fmt::format("{}, against the clock", jumps);
    return sb::AdPromotion{loops > 0 ? "menu/promo_loop" : "menu/promo_jump", std::move(title), std::move(line)};
}

std::optional<sb::AdPromotion> bikePromotion(const nlohmann::json& bike) {
    // A bike priced at 0 or less is skipped, as the text offers it for coins.
    if (!bike.is_object() || !bike.contains("name") || !bike.contains("price") || bike["price"].get<int>() <= 0) return std::nullopt;
    return sb::AdPromotion{"menu/promo_garage", "THE " + upper(bike["name"].get<std::string>()),
                           fmt::format("In the garage for {} coins", bike["price"].get<int>())};
}

}  // namespace

std::vector<sb::AdPromotion> gamePromotions(const std::filesystem::path& contentFolder) {
    std::vector<sb::AdPromotion> courses, bikes, out;
    // A value of the wrong type, such as a price given as text, throws out of both loops. What was
    // gathered until then is still used: a bad value in the third course leaves the first two and
    // no bikes.
    try {
        for (const auto& c : listIn(contentFolder / "courses" / "courses.json", "courses"))
            if (auto p = coursePromotion(c)) courses.push_back(std::move(*p));
        for (const auto& b : listIn(contentFolder / "bikes" / "bikes.json", "bikes"))
            if (auto p = bikePromotion(b)) bikes.push_back(std::move(*p));
    } catch (const nlohmann::json::exception& e) {
        sb::Log::error(
            fmt::format("The rewarded videos' promotions: the course or bike list holds a value of the wrong kind ({})", e.what()));
    }
    // Runs to the longer list's length, so neither is cut short: three courses and one bike come
    // out as course, bike, course, course.
    for (std::size_t i = 0; i < std::max(courses.size(), bikes.size()); ++i) {
        if (i < courses.size()) out.push_back(courses[i]);
        if (i < bikes.size()) out.push_back(bikes[i]);
    }
    return out;
}

}  // namespace app
