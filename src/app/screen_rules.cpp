#include "app/screen_rules.h"

namespace app {

namespace {

// Counters and clocks at their widest.
const std::map<std::string, std::string> kLongTexts = {
    {"CoinsText", "9999999"},
    {"LevelNumber", "20"},
    {"LevelText", "Level 20"},
    {"TimeText", "00 : 00"},
    {"TimeLeft", "9:59"},
    {"TimeAtEnd", "9:59"},
    {"ThreeXAmount", "99999"},
    {"LevelrewardAmount", "99999"},
    {"TotalrewardAmount", "99999"},
    {"VehiclePrice", "OWNED"},
    {"AgeText", "100 Year(s) old"},
    {"AnotherChanceText", "Let's take another chance!"},
    {"PriceAndBalance", "It costs 99999 coins; you have 99999."},
    {"Earning0", "2250"},
    {"Earning1", "250"},
    {"Earning2", "750"},
    {"Earning3", "200"},
    {"Earning4", "100"},
    {"Earning5", "900"},
    {"Earning6", "200"},
    {"Earning7", "100"},
    {"Earning8", "900"},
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
        // frame show both result panels. With the review card a win brings, each is a screen of
        // three panels.
        r.screens = {{"GameWinPanel", "GameCompletePanel"}, {"GameWinPanel", "GameLoosePanel"}};
        r.besideMediumRectangle = {"PausePanel", "GameWinPanel", "GameLoosePanel", "GameCompletePanel"};
        // The review card comes with a win, over whatever else the result screen shows, but
        // never while the win panel's own rating strip asks.
        r.besideReviewCard = {"GameWinPanel"};
        r.ratingPanels = {"RateUsPanel"};
        r.overTheRide = {"LevelInfo",      "Controls",           "RideHud",    "JumpText", "StuntPicture",
                         "CheckpointText", "CheckpointSparkles", "ChancePanel"};
    } else if (scene == "GamePlayRider") {
        r.topRightBanner = true;
        r.overTheRide = {"GamePlayControls", "CheckpointImage"};
    }
    return r;
}

SteeringHints steeringHints() {
    SteeringHints h;
    // The buttons over a running ride of either flow: pause (which also opens the ride's settings
    // in the level-controller flow), the speed lines, the reset to the checkpoint, the boost and
    // the in-race sound and music switches.
    h.ridingControls = {"PauseBtn",         "StartSetting",  "PauseBtnPressed", "MotionBlurActive", "MotionBlurFalse",
                        "ResetPosBtnClick", "NosBtnClicked", "SoundOnOff",      "MusicOnOff"};
    // A button is the way back when everything it runs is in this list. The home menu's way back
    // is its exit question; a ride's is its pause, the pause panel's its resume (which saves the
    // ride's settings first). The win panel's close button runs the win's ad and then goes on as
    // CONTINUE does.
    h.backs = {
        "PauseBtn",   "StartSetting", "PauseBtnPressed",    "ResumeBtn",      "SaveButton", "ResumeBtnPressed",  "BackBtnVSP",
        "BackBtnLSP", "ExitBtnMMP",   "NotNowBtnExitPanel", "PrivacyBtnExit", "OK",         "OKUnlockDialogBtn", "LevelLockedDialogOKBtn",
        "NotNow",     "Later",        "OKBtnOPPressed",     "CancelBtn",      "closeBTn"};
    h.continues = {"TabToContinue"};
    // A result panel without a close button closes onto its main button's road: on after a win
    // (the next level), again after a loss or a time-up, in both flows; the all-levels panel
    // after the last level (which covers the win panel) goes to the menu. The first found wins,
    // so the loss panel's TRY AGAIN comes before its HOME.
    h.onwards = {"LevelCompleteContinue", "NextBtnPressed", "RestartBtn", "RestartBtnPressed", "HomeBtn"};
    h.pauses = {"PauseBtn", "PauseBtnPressed"};
    // The intro's skip button (any key), and either flow's restart at once (the restart key).
    h.skips = {"SkipIntro"};
    h.restarts = {"RestartAtOnce"};
    return h;
}

}  // namespace app
