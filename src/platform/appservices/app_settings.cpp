/*
 * Three tables tie JSON entries, each a group and a key, to fields of AppSettings; reading,
 * writing and the check for unknown entries all walk these same tables. Loading starts from the
 * struct's built-in values, lays the defaults file over them and then the data folder's
 * settings.json, so the later document wins entry by entry. A value that fails its check leaves
 * its field as it was and adds a message to the settings' problems. Other code gets at the
 * settings through the world, with built-in values when the world has none.
 */
#include "platform/appservices/app_settings.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/whole_file.h"
#include "platform/core/world.h"

namespace sb {

namespace {

// The pointer to member lets one loop fill every text setting. Group and key are bare pointers, so
// they must outlive the table, as string literals do.
struct TextEntry {
    const char* group;
    const char* key;
    std::string AppSettings::*member;
    std::string (*problemOf)(const std::string&) = nullptr;  // why a value is refused, or empty
};
// Only the top of the range is stored, because 0 is the lowest accepted value for all numbers. The
// unit is wording for the refusal message, not a conversion: quietDays stays in days.
struct NumberEntry {
    const char* group;
    const char* key;
    double AppSettings::*member;
    double most;  // beyond it a value means nothing a player would want
    const char* unit = "seconds";
};

struct SwitchEntry {
    const char* group;
    const char* key;
    bool AppSettings::*member;
};

// The file's layout: { "links": {...}, "adUnits": {...}, "adPacing": {...}, "remoteConfig": {...}, "window": {...},
// "board": {...}, "review": {...} }.
constexpr TextEntry kTexts[] = {
    {"links", "storePage", &AppSettings::storePageLink},
    {"links", "developerPage", &AppSettings::developerPageLink},
    {"links", "privacyPolicy", &AppSettings::privacyPolicyLink},
    {"adUnits", "mediumRectangle", &AppSettings::mediumRectangleAdUnit},
    {"adUnits", "appOpen", &AppSettings::appOpenAdUnit},
    {"adUnits", "interstitial", &AppSettings::interstitialAdUnit},
    {"adUnits", "rewardedVideo", &AppSettings::rewardedVideoAdUnit},
    {"adUnits", "banner", &AppSettings::bannerAdUnit},
    {"remoteConfig", "source", &AppSettings::remoteConfigSource},
    {"remoteConfig", "inAppDefaults", &AppSettings::remoteConfigInAppDefaults},
    {"board", "address", &AppSettings::boardAddress, &boardAddressProblem},
};
// The limits are inclusive and refuse instead of clamping: 300 is taken for timeoutSeconds, while
// 301 leaves the field at its earlier value.
constexpr NumberEntry kNumbers[] = {
    {"remoteConfig", "timeoutSeconds", &AppSettings::remoteConfigTimeoutSeconds, kMostRemoteTimeoutSeconds},
    {"remoteConfig", "minimumFetchIntervalSeconds", &AppSettings::remoteConfigMinFetchIntervalSeconds, kMostFetchIntervalSeconds},
    {"review", "quietDays", &AppSettings::reviewQuietDays, kMostReviewQuietDays, "days"},
    {"adPacing", "secondsBetweenFullScreenAds", &AppSettings::adSecondsBetweenFullScreenAds, kMostFetchIntervalSeconds},
    {"adPacing", "secondsAfterRewardedVideo", &AppSettings::adSecondsAfterRewardedVideo, kMostFetchIntervalSeconds},
};

constexpr SwitchEntry kSwitches[] = {
    {"window", "pauseWhenFocusLost", &AppSettings::pauseWhenFocusLost},
    {"adPacing", "noneBeforeFirstRide", &AppSettings::adNoneBeforeFirstRide},
};

// Group and key must match in the same row, so "window.banner" is unknown although
// "adUnits.banner" exists. A further table has to be searched here too, or its entries would be
// reported as ignored.
bool knownKey(const std::string& group, const std::string& key) {
    for (auto& e : kSwitches)
        if (group == e.group && key == e.key) return true;
    for (auto& e : kTexts)
        if (group == e.group && key == e.key) return true;
    for (auto& e : kNumbers)
        if (group == e.group && key == e.key) return true;
    return false;
}

// The log line comes first because the text is moved away after it. Messages from both documents
// gather in one list, as both are applied to the same settings.
void problem(AppSettings& s, std::string text) {
    Log::error(text);
    s.problems.push_back(std::move(text));
}

// Indexing creates a missing group on first use, so rows from different tables merge into one
// object: adPacing gets two numbers and a switch. The problems list is in no table and so is not
// written.
nlohmann::json toJson(const AppSettings& s) {
    nlohmann::json j = nlohmann::json::object();
    for (auto& e : kTexts) j[e.group][e.key] = s.*e.member;
    for (auto& e : kNumbers) j[e.group][e.key] = s.*e.member;
    for (auto& e : kSwitches) j[e.group][e.key] = s.*e.member;
    return j;
}

// Nothing means the file could not be opened. An empty file gives an empty string, so the caller
// still treats it as present.
std::optional<std::string> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// The result is the end of a sentence that the caller puts after the entry's name. An empty
// address passes, since it means no board is used.
std::string boardAddressProblem(const std::string& address) {
    if (address.empty()) return {};
    for (const char* scheme : {"http://", "https://"}) {
        std::string_view rest = address;
        if (!rest.starts_with(scheme)) continue;
        rest.remove_prefix(std::string_view(scheme).size());
        std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
        // A name and password before the server are refused unprinted: a board takes none.
        if (host.find('@') != std::string_view::npos) return "holds a name or password before its server; a board takes none";
        if (!host.empty() && host.find_first_of(" \t\r\n") == std::string_view::npos) return {};
        return fmt::format("names no server: \"{}\"", address);
    }
    return fmt::format("is not an http:// or https:// address: \"{}\"", address);
}

// False means that nothing was applied. True only says that the text was a JSON object; single
// entries may still have been refused, and the problems list names them.
bool applySettingsJson(AppSettings& s, const std::string& text, const std::string& source) {
    nlohmann::json j;
    JsonRefusal why;
    if (!parseJson(text, j, why)) {
        problem(s, fmt::format("Settings {}: not readable JSON ({}); its values are ignored", source, refusalText(text, why)));
        return false;
    }
    if (!j.is_object()) {
        problem(s, fmt::format("Settings {}: expected an object at the top; its values are ignored", source));
        return false;
    }
    // This pass only reports. The loops below walk the tables and not the document, so without it
    // a misspelt key would be passed over in silence.
    for (auto& [group, entries] : j.items()) {
        if (!entries.is_object()) {
            problem(s, fmt::format("Settings {}: \"{}\" should be an object; ignored", source, group));
            continue;
        }
        for (auto& [key, value] : entries.items()) {
            if (!knownKey(group, key)) problem(s, fmt::format("Settings {}: unknown entry \"{}.{}\"; ignored", source, group, key));
        }
    }
    for (auto& e : kTexts) {
        // A missing entry is no problem: the field keeps what the struct or an earlier document
        // gave it. A group that is not an object was already reported above.
        if (!j.contains(e.group) || !j[e.group].is_object() || !j[e.group].contains(e.key)) continue;
        const auto& v = j[e.group][e.key];
        if (!v.is_string()) {
            problem(s, fmt::format("Settings {}: \"{}.{}\" should be text; kept \"{}\"", source, e.group, e.key, s.*e.member));
            continue;
        }
        // Texts without a check of their own are taken as they are, empty ones included.
        if (e.problemOf)
            if (std::string why = e.problemOf(v.get<std::string>()); !why.empty()) {
                problem(s, fmt::format("Settings {}: \"{}.{}\" {}; kept \"{}\"", source, e.group, e.key, why, s.*e.member));
                continue;
            }
        s.*e.member = v.get<std::string>();
    }
    for (auto& e : kNumbers) {
        if (!j.contains(e.group) || !j[e.group].is_object() || !j[e.group].contains(e.key)) continue;
        const auto& v = j[e.group][e.key];
        // The type is tested first because get<double> throws on text. The range test is a negated
        // "inside", so a NaN, which fails every comparison, would be refused as well.
        if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= e.most)) {
            problem(s, fmt::format("Settings {}: \"{}.{}\" should be a number of {} from 0 to {}; kept {}", source, e.group, e.key, e.unit,
                                   e.most, s.*e.member));
            continue;
        }
        s.*e.member = v.get<double>();
    }
    for (auto& e : kSwitches) {
        if (!j.contains(e.group) || !j[e.group].is_object() || !j[e.group].contains(e.key)) continue;
        const auto& v = j[e.group][e.key];
        if (!v.is_boolean()) {
            problem(s, fmt::format("Settings {}: \"{}.{}\" should be true or false; kept {}", source, e.group, e.key,
                                   s.*e.member ? "true" : "false"));
            continue;
        }
        s.*e.member = v.get<bool>();
    }
    return true;
}

// The order of the two files is their precedence. With reviewQuietDays 90 in the defaults and 30
// in the player's file the result is 30; if the player's file leaves it out, 90 stays.
AppSettings loadAppSettings(const std::filesystem::path& defaultsFile, const std::filesystem::path& dataFolder) {
    AppSettings s;
    if (auto text = readFile(defaultsFile))
        applySettingsJson(s, *text, defaultsFile.string());
    else
        problem(s, fmt::format("Settings defaults {} are missing; the built-in empty values are used", defaultsFile.string()));

    if (dataFolder.empty()) return s;  // a run that keeps nothing has no file of its own
    std::filesystem::path own = dataFolder / "settings.json";
    // A file that opens ends the load here even when its text was refused, so the write below does
    // not replace what the player has in it.
    if (auto text = readFile(own)) {
        applySettingsJson(s, *text, own.string());
        return s;
    }
    // First run: write the defaults out, so there is a file to edit; whole or not at all, so a
    // kill now leaves no empty file that every later start would take for the player's own.
    if (std::string problem = writeWholeFile(own, toJson(s).dump(2) + "\n"); !problem.empty())
        Log::error(fmt::format("Settings {} could not be written ({}); the defaults are used", own.string(), problem));
    return s;
}

// The fallback is a single constant object, built on first use and shared by all worlds without
// settings.
const AppSettings& settingsOf(World& world) {
    if (auto* s = world.service<AppSettings>()) return *s;
    static const AppSettings none;
    return none;
}

}  // namespace sb
