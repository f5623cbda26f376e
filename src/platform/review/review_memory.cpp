/*
 * Turns the review memory into a small JSON text and back, and keeps it in a file. Reading is
 * strict: a missing key, a wrong type or a time out of range gives up the whole memory instead of
 * part of it. Loading then tries to rename the bad file and starts from an empty memory, so that
 * the next save does not overwrite what was there.
 */
#include "platform/review/review_memory.h"

#include <fstream>

#include <fmt/format.h>

#include "platform/core/file_bytes.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/whole_file.h"

namespace sb {

namespace {

using Millis = std::chrono::milliseconds;
using SystemTime = std::chrono::system_clock::time_point;

// Up to the year 2200: far beyond any real time, and well inside the clock's range.
constexpr std::int64_t kLatestMillis = 7'258'118'400'000;

// Anything finer than a millisecond is dropped, so a time read back can be slightly earlier than
// the one saved.
std::int64_t millisOf(SystemTime t) { return std::chrono::duration_cast<Millis>(t.time_since_epoch()).count(); }

}  // namespace

std::string reviewMemoryText(const ReviewMemory& memory) {
    nlohmann::json j;
    j["lastShown"] = memory.lastShown ? nlohmann::json(millisOf(*memory.lastShown)) : nlohmann::json(nullptr);
    j["rated"] = memory.rated;
    return j.dump(2) + "\n";
}

std::optional<ReviewMemory> readReviewMemory(const std::string& text, std::string& error) {
    nlohmann::json j;
    JsonRefusal why;
    if (!parseJson(text, j, why)) {
        error = "not readable JSON: " + refusalText(text, why);
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "it is not an object";
        return std::nullopt;
    }
    // Checked before any j[key]: on a non-const object that would insert null, and a missing
    // "lastShown" would pass for never shown.
    for (const char* key : {"lastShown", "rated"})
        if (!j.contains(key)) {
            error = fmt::format("it has no \"{}\"", key);
            return std::nullopt;
        }
    ReviewMemory m;
    const auto& shown = j["lastShown"];
    if (!shown.is_null()) {
        // Large unsigned values are compared before the signed conversion; text or a fraction such
        // as 1.5 becomes -1 and fails the range test below.
        bool inRange =
            shown.is_number_integer() && !(shown.is_number_unsigned() && shown.get<std::uint64_t>() > std::uint64_t(kLatestMillis));
        std::int64_t ms = inRange ? shown.get<std::int64_t>() : -1;
        if (ms < 0 || ms > kLatestMillis) {
            error = "\"lastShown\" is neither null nor a time in milliseconds";
            return std::nullopt;
        }
        m.lastShown = SystemTime(std::chrono::duration_cast<SystemTime::duration>(Millis(ms)));
    }
    if (!j["rated"].is_boolean()) {
        error = "\"rated\" is not true or false";
        return std::nullopt;
    }
    m.rated = j["rated"].get<bool>();
    return m;
}

ReviewMemory loadReviewMemory(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return {};
    std::string text, error;
    std::optional<ReviewMemory> kept;
    if (readFileBytes(file, text, error)) kept = readReviewMemory(text, error);
    if (kept) return *kept;
    auto aside = file;
    // The time in the name keeps an earlier damaged file from being replaced by this one.
    aside += fmt::format(".damaged-{}", millisOf(std::chrono::system_clock::now()));
    // The error-code form does not throw on a failed move, so the failure is logged and the run
    // goes on.
    std::filesystem::rename(file, aside, ec);
    Log::error(ec ? fmt::format("The review memory {} is damaged ({}) and could not be moved aside ({}); the review "
                                "dialog counts as never shown",
                                file.string(), error, ec.message())
                  : fmt::format("The review memory {} is damaged ({}); it was moved to {} and the review dialog counts "
                                "as never shown",
                                file.string(), error, aside.string()));
    return {};
}

void keepReviewMemory(const std::filesystem::path& file, const ReviewMemory& memory) {
    if (file.empty()) return;
    if (std::string problem = writeWholeFile(file, reviewMemoryText(memory)); !problem.empty())
        Log::error(fmt::format("The review memory could not be kept in {}: {}", file.string(), problem));
}

}  // namespace sb
