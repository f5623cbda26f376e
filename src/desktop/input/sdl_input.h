#pragma once
// The window's input, once a frame in the input phase: SDL's events become the pointer,
// button presses and slider drags, the riding input (keyboard, game controller, on-screen
// touch controls), Esc for back or pause, F11 for fullscreen, and the window's close.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "desktop/input/pointer_widgets.h"
#include "desktop/input/riding_sources.h"
#include "platform/core/world.h"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace app {

class GlWindow;

struct TouchRidingState {
    bool shown = false;  // a ride is on and the screen has been touched
    RidingKeys held;
};

class SdlInput : public sb::FrameSystem {
public:
    SdlInput(sb::World& world, GlWindow& window);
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
    TouchRidingState touch_;
    std::vector<SDL_GameController*> controllers_;
    bool escape_ = false;
    std::function<void(bool)> boostListener_;
};

}  // namespace app
