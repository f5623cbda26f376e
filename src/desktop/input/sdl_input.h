#pragma once
// The window's input, once a frame in the input phase: SDL's events become the pointer,
// button presses and slider drags, the riding input (the player's riding keys, game
// controller, on-screen touch controls), the keys that steer the screens (for the screen
// steering, which runs next), F11 for fullscreen, the window's close, and the loss of the
// window's focus (held keys, fingers and buttons are let go).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <set>

#include "desktop/input/key_bindings.h"
#include "desktop/input/pointer_widgets.h"
#include "desktop/input/riding_sources.h"
#include "desktop/input/stick_steps.h"
#include "platform/core/world.h"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace app {

class ControlsEditor;
class GlWindow;
class ScreenSteering;

struct TouchRidingState {
    bool shown = false;  // a ride is on and the screen has been touched
    RidingKeys held;
};

class SdlInput : public sb::FrameSystem {
public:
    SdlInput(sb::World& world, GlWindow& window, ScreenSteering& steering, ControlsEditor& controls);
    ~SdlInput() override;

    void input() override;
    void endOfFrame() override;

    // Called once per frame with the riding input's boost, after the input has been read: the
    // game holds its own boost controls from it.
    void setBoostListener(std::function<void(bool held)> listener) { boostListener_ = std::move(listener); }

    const UiInteraction& interaction() const { return widgets_.interaction(); }
    const TouchRidingState& touchRiding() const { return touch_; }

private:
    void handle(const SDL_Event& e);
    void fingerDown(long long id, sb::Vec2 windowPixels);
    void fingerUp(long long id);
    sb::Vec2 toPixels(float x, float y) const;  // window points to drawable pixels
    void keyDown(const SDL_Event& e);
    void padButtonDown(int button);
    // A key or pad button for the screens went down (held down from the ride on: it does not
    // repeat), or came up.
    void screenKeyDown(sb::UiKey key, bool fromTheRide);
    void screenKeyUp(std::optional<sb::UiKey> key);
    void padStick(int controllerId);
    void padArrow(sb::UiKey arrow);
    void lostFocus();
    RidingKeys keyboard() const;
    ControllerRiding controller() const;

    sb::World& world_;
    GlWindow& window_;
    PointerWidgets widgets_;
    sb::PointerState pointer_;
    // Fingers on the screen: the one that drives the pointer, and those on riding controls.
    long long pointerFinger_ = -1;
    std::map<long long, sb::Vec2> ridingFingers_;
    bool touched_ = false;
    bool hovering_ = false;  // a mouse is over the window (a finger does not hover)
    TouchRidingState touch_;
    std::vector<SDL_GameController*> controllers_;
    std::map<int, StickSteps> sticks_;  // each controller's left stick, by its joystick id
    std::set<int> keysDown_;            // scancodes, as the key events say (none after the focus is lost)
    std::set<int> rodeWith_;            // of them, those that went down during a ride
    ScreenSteering& steering_;
    ControlsEditor& controls_;
    std::function<void(bool)> boostListener_;
};

}  // namespace app
