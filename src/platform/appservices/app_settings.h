#pragma once
// The game's settings that are neither scene content nor remote: links, ad unit identifiers and
// where the remote configuration comes from. Defaults ship with the game (settings/defaults.json
// in the content folder); the data folder's settings.json overrides any of them and is written
// with the defaults the first time, so it can be edited. docs/settings.md describes each entry.

#include <filesystem>
#include <string>
#include <vector>

namespace sb {

class World;

// The most the settings take for the remote configuration's times; a longer wait helps nobody.
inline constexpr double kMostRemoteTimeoutSeconds = 300;
inline constexpr double kMostFetchIntervalSeconds = 24 * 60 * 60;
inline constexpr double kMostReviewQuietDays = 3650;

struct AppSettings {
    // Links the game opens.
    std::string storePageLink;      // "market://details?id=<store identifier>"
    std::string developerPageLink;  // the maker's page on the store
    std::string privacyPolicyLink;

    // Ad unit identifiers.
    std::string mediumRectangleAdUnit;
    std::string appOpenAdUnit;
    std::string interstitialAdUnit;
    std::string rewardedVideoAdUnit;
    std::string bannerAdUnit;

    // The remote configuration document: a file path (relative paths are taken from the content
    // folder) or an http:// or https:// address.
    std::string remoteConfigSource;
    // A document of the same form, a file (relative paths from the content folder): the values
    // the keys take until a fetched configuration holds them, as the app's in-app defaults.
    std::string remoteConfigInAppDefaults;
    double remoteConfigTimeoutSeconds = 10;
    // The server's minimum time between fetches; 0 never throttles.
    double remoteConfigMinFetchIntervalSeconds = 0;

    // How often the desktop ad package lets a full-screen ad (interstitial, app-open) come up:
    // at most one in this many seconds, none this soon after a rewarded video closed, and none
    // before the first ride of a new saved game.
    double adSecondsBetweenFullScreenAds = 180;
    double adSecondsAfterRewardedVideo = 60;
    bool adNoneBeforeFirstRide = true;

    // The window: a running ride pauses when the window loses the keyboard's focus.
    bool pauseWhenFocusLost = true;

    // The board server's address (http:// or https://, docs/board.md); empty: the game sends
    // nothing to any board.
    std::string boardAddress;

    // The desktop store review shows its dialog at most once in this many days.
    double reviewQuietDays = 90;

    // Problems found while reading, one message each; the affected entries keep their defaults.
    std::vector<std::string> problems;
};

// Reads the defaults file, then the data folder's settings.json over it (creating it from the
// defaults when absent; an empty data folder: the defaults alone). Every problem is named in `problems` and logged; nothing stored is lost.
AppSettings loadAppSettings(const std::filesystem::path& defaultsFile, const std::filesystem::path& dataFolder);
// Overlays one JSON document onto settings; returns false (with problems noted) on unreadable text.
bool applySettingsJson(AppSettings& settings, const std::string& jsonText, const std::string& sourceName);

// Why a board address cannot be used ("... is not an http:// or https:// address"), or empty.
std::string boardAddressProblem(const std::string& address);

// The world's settings; a run without any gets the built-in empty ones. Valid as long as the
// world keeps the same settings service.
const AppSettings& settingsOf(World& world);

}  // namespace sb
