#pragma once
// The level controller of the gameplay scene. It sets up the chosen level and bike, hands
// over from the intro cut-scene to the ride, counts down, releases the computer-driven
// riders, reacts to checkpoints and falls reported by the bike's zones, and once per frame
// runs the win or loss sequence when the finish or a loss has raised its flag. From either
// sequence on, the bike takes no more input from the player.
//
// The flags last the game (its session keeps them): a scene load resets none of them. They are
// cleared at the hand-over, not at set-up, so a clock that ran in the previous ride keeps running
// through the next intro.

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_body.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shared/GameSession.h"

class GameplayController : public sb::Behaviour {
    SB_COMPONENT(GameplayController)
public:
    // --- scene content, in the order the scene author sees it
    sb::ObjectRef cutScene1, cutScene2, cutScene3, cutScene4;  // expected inactive
    sb::ObjectRef splashImg;
    sb::ObjectRef startPos;  // respawn pose; each checkpoint passed replaces it
    sb::ObjectRef AiBike, AiBike2;
    sb::ObjectRef controls;
    sb::ObjectRef target;                        // start pose of the player's bike
    std::vector<sb::ObjectRef> cars;             // by vehicle index; expected inactive
    std::vector<sb::ObjectRef> dummyBikes;       // by vehicle index
    std::vector<sb::ObjectRef> StartController;  // 0..2 countdown views, 3 the ride camera
    static sb::Ref<GameplayController>& instance(sb::World& w = sb::World::current()) {
        return game::soleInstanceSlot<GameplayController>(w);
    }
    std::vector<sb::ObjectRef> levels;          // by level index; each has a child "EndPoint"
    std::vector<sb::ObjectRef> WaypointLevels;  // by level index; expected inactive
    sb::ObjectRef finishPoint;                  // finish-line template for even level indices
    sb::ObjectRef finishPoint1;                 // finish-line template for odd level indices
    sb::ObjectRef showerParticl;
    sb::Ref<sb::Text> coinsTxt;
    sb::ObjectRef pausePnl;
    sb::ObjectRef startController;
    sb::ObjectRef GamewinPanel, gameCompletePanel, GameLoosePanel;
    // The level flags, which the game session keeps across scene loads (shared/GameSession.h):
    // of the world given, else of the world running now.
    static bool& gameWin(sb::World& w = sb::World::current()) { return game::GameSession::of(w).gameWin; }
    static bool& gameover(sb::World& w = sb::World::current()) { return game::GameSession::of(w).gameover; }
    static bool& gamestarted(sb::World& w = sb::World::current()) { return game::GameSession::of(w).gamestarted; }
    static bool& gameEnd(sb::World& w = sb::World::current()) { return game::GameSession::of(w).gameEnd; }
    static int& chance(sb::World& w = sb::World::current()) { return game::GameSession::of(w).chance; }  // falls in this level
    static constexpr int kForgivenFalls = 3;     // each puts the bike back; the one after them loses
    std::vector<int> levelrewards, timerewards;  // by level index
    sb::Ref<sb::Text> levelrwrd, netrwrd, Txtthreex;
    sb::Ref<sb::Text> levelrwrdF, netrwrdF;
    sb::Ref<sb::Button> reward2xBtn;
    sb::Ref<sb::SoundSource> sound;
    std::vector<sb::SoundClip> startsounds;  // one per countdown step
    std::vector<sb::ObjectRef> startDigit;   // one per countdown step
    sb::ObjectRef chancePanel;
    sb::ObjectRef dustPartcle, checkpointTxt;
    sb::ObjectRef playerdance, playerdance1, playerdance2;  // found at the hand-over
    sb::ObjectRef rateus;
    sb::ObjectRef fireWork;        // found at the hand-over
    sb::ObjectRef endCameraDance;  // found at the hand-over
    sb::ObjectRef blrImg;
    std::vector<sb::Sprite> stickers;
    std::vector<sb::Ref<sb::SpriteDrawable>> baseSticker;
    sb::SoundClip checkPointSnd;
    sb::Ref<sb::Text> anotherchance;
    sb::Ref<sb::Text> levelcount;
    static bool& fromGamePlay(sb::World& w = sb::World::current()) {
        return game::GameSession::of(w).fromGamePlay;
    }  // set when continuing to the level list
    // Set by a restart at once (either flow's); the next level start goes straight to the ride
    // (the hand-over without the intro here, the objective's OK in the rider flow) and clears it.
    static bool& restartAtOnce(sb::World& w = sb::World::current()) { return game::GameSession::of(w).restartAtOnce; }

    // --- start of a level
    void onStart() override;  // the set-up
    void onStep() override;
    void Wait();         // the intro reached its start marker: hand over in 3 s
    void CutSceneOff();  // the hand-over
    void FirstCam();     // countdown steps, triggered by the intro's timeline
    void SecondCam();
    void ThirdCam();
    void ActuallCam();  // the ride starts
    void LastDigit();   // the computer-driven riders set off
    // Any key during the intro: what the intro has still to do happens now (its timeline's
    // countdown steps, without their sounds), then the hand-over. Nothing once handed over.
    void SkipIntro();
    bool introRunning() const;

    // --- checkpoints, falls and respawn
    void CheckPoint();
    void ReSpawnButton();
    void DustDisable();
    void InvokeChance();
    void MotionBlurActive();
    void MotionBlurFalse();

    // --- end of a level: the per-frame step runs these when the finish or a loss raised a flag
    void GameWinFunction();
    void EndDance();      // 0.9 s after the win
    void WinPanelTrue();  // 5 s after the win
    void GameLooseFunction();
    void WinLooseTrue();  // 1 s after the loss
    void Reward2x();      // a rewarded video doubles the level reward
    void CompleteMethod(bool completed, const std::string& advertiser);
    void ThreeXCoins();  // a rewarded video pays the bonus the win panel shows
    void closeBTn();     // the ad flow, then on as CONTINUE goes

    // --- pause, restart and leaving
    void PauseBtn();
    void ResumeBtn();
    void RestartBtn();
    // The restart key: the level again at once, straight to the hand-over (no intro, no ad).
    void RestartAtOnce();
    void HomeBtn();
    void LevelCompleteContinue();
    void RateNow();
    void NotNow();
    void MoreGame();

    // The level and bike chosen, read from the store each time (0 when absent).
    static int levelIndex();
    static int vehicleIndex();
    // The bike being ridden, or null when the scene lacks it.
    sb::SceneObject* currentBike() const;

    static void describe(sb::Describe<GameplayController>& d);

private:
    void countdownStep(int hideView, int hideDigit, int next);
    void payDoubleReward();
    void payTripleReward();
    sb::Routine ContinueAfterTheAd();

    // What the bike was doing when the pause froze it, so the ride goes on from there.
    struct PausedRide {
        sb::Ref<sb::PhysicsBody> body;
        bool wasKinematic = false;
        sb::Vec3 velocity{0};
        float spin = 0;
    };
    std::optional<PausedRide> pausedRide_;
    bool threeXPaid_ = false;      // the triple bonus is paid once per win panel
    bool closing_ = false;         // the close button's ad flow is under way
    bool quietCountdown_ = false;  // a skipped intro's countdown plays no clips
};
