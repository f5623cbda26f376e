#include "app/screen_rules.h"

namespace app {

namespace {

// Counters and clocks at their widest.
const std::map<std::string, std::string> kLongTexts = {
    {"CoinsText", "9999999"},       {"LevelNumber", "20"},          {"LevelText", "Level 20"},
    {"TimeText", "00 : 00"},        {"TimeLeft", "9:59"},           {"TimeAtEnd", "9:59"},
    {"ThreeXAmount", "99999"},      {"LevelrewardAmount", "99999"}, {"TotalrewardAmount", "99999"},
    {"VehiclePrice", "99999"},      {"AgeText", "100 Year(s) old"}, {"AnotherChanceText", "Let's take another chance!"},
    {"Earning0", "2250"},           {"Earning1", "250"},            {"Earning2", "750"},
    {"Earning3", "200"},            {"Earning4", "100"},            {"Earning5", "900"},
    {"Earning6", "200"},            {"Earning7", "100"},            {"Earning8", "900"},
};

}  // namespace

LayoutRules layoutRulesFor(const std::string& scene) {
    LayoutRules r;
    r.longestTexts = kLongTexts;
    if (scene == "MainMenu") {
        // The menu asks for the top-right banner a second after it opens and when PLAY opens the
        // garage; once up it stays.
        r.topRightBanner = true;
        r.screens = {
            {"LevelSelectionPanel", "-LevelsGroup1", "LevelsGroup2"},
            {"VehicleSelectionPanel", "VehicleSelection3DPanel", "-GarageBike00", "GarageBike*"},
            {"VehicleSelectionPanel", "-SelectButton", "BuyButton"},
        };
        // Settings, the exit panel, the garage's not-enough-coins dialog and the loading screen
        // bring the medium rectangle.
        r.besideMediumRectangle = {"SettingPanel", "ExitPanel", "VehicleSelectionPanel", "LoadingScreen"};
    } else if (scene == "GamePlay") {
        r.topRightBanner = true;
        // The last level's win shows the all-levels panel too; a win and a loss raised in one
        // frame show both result panels.
        r.screens = {{"GameWinPanel", "GameCompletePanel"}, {"GameWinPanel", "GameLoosePanel"}};
        r.besideMediumRectangle = {"PausePanel", "GameWinPanel", "GameLoosePanel", "GameCompletePanel"};
        r.besideReviewCard = {"GameWinPanel"};
        r.overTheRide = {"LevelInfo", "Controls", "RideHud", "JumpText", "StuntPicture", "CheckpointText",
                         "CheckpointSparkles", "ChancePanel"};
    } else if (scene == "GamePlayRider") {
        r.topRightBanner = true;
        r.overTheRide = {"GamePlayControls", "CheckpointImage"};
    }
    return r;
}

}  // namespace app
