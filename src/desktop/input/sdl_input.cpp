/*
 * Turns SDL events into the game's input: presses for the world's UiKeys, a pointer for the
 * widgets, and one riding input. input() first drains the event queue, where handle() records what
 * is held and passes on single presses. Then it offers the pointer to the controls editor or the
 * service screens, next to the widgets, and last to the steering as a click on nothing. The riding
 * input is rebuilt each frame from what is held at that moment. endOfFrame() has to follow each
 * input(), as it ends the pointer's one-frame flags.
 */
#include "desktop/input/sdl_input.h"

#include <SDL2/SDL.h>

#include "desktop/input/screen_steering.h"
#include "desktop/input/touch_riding.h"
#include "desktop/input/way_back_controls.h"
#include "desktop/service_screens/controls_editor.h"
#include "desktop/service_screens/service_screen_input.h"
#include "desktop/window/gl_window.h"
#include "platform/ads/ad_screen.h"
#include "platform/core/log.h"
#include "platform/input/pointer.h"
#include "platform/input/riding_input.h"
#include "platform/input/ui_keys.h"
#include "platform/review/desktop_review.h"

namespace app {

namespace {

// Works on scancodes, which name a key's place on the keyboard and not its letter. An empty result
// keeps the key from the screens altogether, while Other is still a press and can skip an intro.
std::optional<sb::UiKey> screenKey(SDL_Scancode s) {
    switch (s) {
        case SDL_SCANCODE_UP:
            return sb::UiKey::Up;
        case SDL_SCANCODE_DOWN:
            return sb::UiKey::Down;
        case SDL_SCANCODE_LEFT:
            return sb::UiKey::Left;
        case SDL_SCANCODE_RIGHT:
            return sb::UiKey::Right;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return sb::UiKey::Enter;
        case SDL_SCANCODE_SPACE:
            return sb::UiKey::Space;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return sb::UiKey::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return sb::UiKey::Backspace;
        // Keys held with others, or the window's own: they skip nothing.
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
        case SDL_SCANCODE_LGUI:
        case SDL_SCANCODE_RGUI:
        case SDL_SCANCODE_MODE:
        case SDL_SCANCODE_CAPSLOCK:
        case SDL_SCANCODE_NUMLOCKCLEAR:
        case SDL_SCANCODE_F11:
            return std::nullopt;
        default:
            return sb::UiKey::Other;
    }
}

// Picks the keys that may be held and so need a release. D-pad presses map to the same four
// values, so they count here too.
bool isArrow(sb::UiKey k) { return k == sb::UiKey::Up || k == sb::UiKey::Down || k == sb::UiKey::Left || k == sb::UiKey::Right; }

// Each button gives some key: one without a meaning of its own, such as a shoulder button, becomes
// Other and can still skip an intro.
std::optional<sb::UiKey> padKey(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return sb::UiKey::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return sb::UiKey::PadB;
        case SDL_CONTROLLER_BUTTON_START:
            return sb::UiKey::PadStart;
        case SDL_CONTROLLER_BUTTON_BACK:
            return sb::UiKey::PadBack;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return sb::UiKey::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return sb::UiKey::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return sb::UiKey::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return sb::UiKey::Right;
        default:
            return sb::UiKey::Other;
    }
}

// A full-screen ad or the review dialog: the keys that close them are theirs, the rest nobody's.
bool serviceScreenUp(sb::World& world) {
    // Either service may be absent from the world; it then counts as not showing.
    auto* ads = world.service<sb::AdScreen>();
    auto* review = world.service<sb::DesktopStoreReview>();
    return (ads && ads->fullScreenShowing()) || (review && review->dialog().open);
}

}  // namespace

SdlInput::SdlInput(sb::World& world, GlWindow& window, ScreenSteering& steering, ControlsEditor& controls)
    : world_(world), window_(window), steering_(steering), controls_(controls) {
    // Joysticks for which SDL has no controller mapping are passed over, and a failed open is left
    // out, so controllers_ holds no null.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (auto* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
    // The other methods dereference this service without a check, so it has to exist before the
    // first event. One already there, such as the steering's, is kept so that both share it.
    if (!world_.service<sb::UiKeys>()) world_.provide(std::make_shared<sb::UiKeys>());
    provideControlNames(world_);
}

// Each entry in controllers_ stands for one successful open and gets one close. Those unplugged
// earlier were closed and erased in handle().
SdlInput::~SdlInput() {
    for (auto* c : controllers_) SDL_GameControllerClose(c);
}

// SDL gives mouse positions in window units, which differ from pixels on a high-density display:
// in a window 800 wide with a drawable 1600 wide, x = 100 becomes 200. The max keeps a window size
// of zero from dividing by zero.
sb::Vec2 SdlInput::toPixels(float x, float y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    return {x * float(window_.drawableWidth()) / float(std::max(w, 1)), y * float(window_.drawableHeight()) / float(std::max(h, 1))};
}

// A finger's role is settled when it lands: on a touch control during a ride it rides, else it
// becomes the pointer if no other finger is. Riding is tested first, so several fingers can hold
// controls while one more works as the pointer.
void SdlInput::fingerDown(long long id, sb::Vec2 px) {
    touched_ = true;
    UiCanvas canvas = UiCanvas::forWindow(window_.drawableWidth(), window_.drawableHeight());
    if (rideInProgress(world_) && onTouchControl(canvas.box, canvas.fromWindow(px))) {
        ridingFingers_[id] = px;
        return;
    }
    if (pointerFinger_ >= 0) return;  // a second finger elsewhere: not a pointer
    pointerFinger_ = id;
    pointer_.position = px;
    pointer_.wentDown = pointer_.held = true;
}

// A finger that was neither riding nor the pointer changes nothing here. A quick tap may go down
// and up within one frame; wentDown and wentUp are then both set, and the widgets handle press and
// release in one update.
void SdlInput::fingerUp(long long id) {
    ridingFingers_.erase(id);
    if (id != pointerFinger_) return;
    pointerFinger_ = -1;
    pointer_.held = false;
    pointer_.wentUp = true;
}

void SdlInput::keyDown(const SDL_Event& e) {
    SDL_Scancode code = e.key.keysym.scancode;
    if (!e.key.repeat) {
        // Recorded before any of the returns below, so keyboard() knows the key is held even when
        // a screen takes the press.
        keysDown_.insert(code);
        // A key held down from the ride on (the throttle when the pause panel comes up) does not
        // walk the panel's focus with its repeats.
        if (steering_.riding())
            rodeWith_.insert(code);
        else
            rodeWith_.erase(code);
    }
    // Stands ahead of the controls editor, which therefore never gets F11. Repeats are left out,
    // or holding the key would flip the window back and forth.
    if (code == SDL_SCANCODE_F11 && !e.key.repeat) {
        window_.toggleFullscreen();
        return;
    }
    // The editor gets the raw scancode, before screenKey() filters it, so Shift or Ctrl reach it
    // as well.
    if (controls_.open()) {
        if (!e.key.repeat) controls_.keyDown(code);
        return;
    }
    auto key = screenKey(code);
    // The screens repeat a held arrow by their own clock, the same in every run; the system's
    // repeats are not theirs.
    if (!key || e.key.repeat) return;
    // Escape is offered to the service screens first. If they decline it while one is still up,
    // the next check drops it, so it cannot act on the game's screen beneath.
    if (*key == sb::UiKey::Escape && serviceEscape(world_)) return;
    if (serviceScreenUp(world_)) return;
    screenKeyDown(*key, rodeWith_.count(code) > 0);
}

void SdlInput::screenKeyDown(sb::UiKey key, bool fromTheRide) {
    // Arrows repeat while held (a slider runs on, the focus walks), except one held down from
    // the ride on (the throttle when the pause panel comes up); the others act once.
    auto& keys = *world_.service<sb::UiKeys>();
    if (isArrow(key) && !fromTheRide)
        keys.hold(key, world_.realTime());
    else
        keys.press(key);
}

// Called whatever screen is open, so that an arrow held before a screen came up is still let go.
// Keys other than arrows are never held and have nothing to release.
void SdlInput::screenKeyUp(std::optional<sb::UiKey> key) {
    if (key && isArrow(*key)) world_.service<sb::UiKeys>()->release(*key);
}

void SdlInput::padButtonDown(int button) {
    if (controls_.open()) {
        controls_.padDown(app::padButton(button));
        return;
    }
    auto key = padKey(button);
    if (!key) return;
    // Start counts as a way back here, so it can close a service screen just as B and Back can.
    bool back = *key == sb::UiKey::PadB || *key == sb::UiKey::PadBack || *key == sb::UiKey::PadStart;
    if (back && serviceEscape(world_)) return;
    if (serviceScreenUp(world_)) return;
    // SDL sends no repeats for pad buttons, so the riding state at the press is enough and nothing
    // like rodeWith_ is needed.
    screenKeyDown(*key, steering_.riding());
}

// An axis event carries one axis, but moveTo() takes the stick's whole position, so both are read
// from the controller itself. The id is SDL's instance id, and a stick's state is created at its
// first move.
void SdlInput::padStick(int controllerId) {
    for (SDL_GameController* c : controllers_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != controllerId) continue;
        auto axis = [c](SDL_GameControllerAxis a) { return float(SDL_GameControllerGetAxis(c, a)) / 32767.0f; };
        if (auto arrow = sticks_[controllerId].moveTo(axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY))) padArrow(*arrow);
        return;
    }
}

// A stick step is a single press, never a hold, since no release is reported for it. moveTo() has
// already run by now, so the stick's state stays current even when the arrow is dropped here.
void SdlInput::padArrow(sb::UiKey arrow) {
    if (controls_.open() || serviceScreenUp(world_)) return;
    world_.service<sb::UiKeys>()->press(arrow);
}

void SdlInput::lostFocus() {
    // Another program has the keyboard now: nothing stays held, no press goes on.
    keysDown_.clear();
    // The key-up events may go to the other program, so anything left in these sets could seem
    // held for good.
    rodeWith_.clear();
    ridingFingers_.clear();
    pointerFinger_ = -1;
    // Only the position survives. wentUp stays false, so the broken-off press does not look like a
    // click.
    if (pointer_.held) pointer_ = sb::PointerState{pointer_.position, false, false, false};
    widgets_ = PointerWidgets{};
    // ScreenSteering::input() picks this up and may press the ride's pause button.
    world_.service<sb::UiKeys>()->loseFocus();
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            world_.requestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) lostFocus();
            break;
        case SDL_KEYDOWN:
            keyDown(e);
            break;
        case SDL_KEYUP:
            // Done whichever screen is open: a key let go while the controls editor is up would
            // otherwise still be held when the ride goes on.
            keysDown_.erase(e.key.keysym.scancode);
            screenKeyUp(screenKey(e.key.keysym.scancode));
            break;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. The finger events below already cover
            // those, so counting both would handle one touch twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer_.position = toPixels(float(e.motion.x), float(e.motion.y));
            hovering_ = true;
            // Small jitter does not hide the keys' focus: a move of 1 and 1 adds up to 2 and is
            // ignored, while 2 and 1 make 3 and count. The position follows either way.
            if (std::abs(e.motion.xrel) + std::abs(e.motion.yrel) > 2) steering_.pointerUsed();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointer_.position = toPixels(float(e.button.x), float(e.button.y));
            pointer_.wentDown = pointer_.held = true;
            steering_.pointerUsed();
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointer_.position = toPixels(float(e.button.x), float(e.button.y));
            pointer_.held = false;
            pointer_.wentUp = true;
            break;
        case SDL_FINGERDOWN:
            hovering_ = false;
            // Finger positions run from 0 to 1 across the window, so they scale straight to pixels
            // without toPixels().
            fingerDown(e.tfinger.fingerId, {e.tfinger.x * float(window_.drawableWidth()), e.tfinger.y * float(window_.drawableHeight())});
            break;
        case SDL_FINGERMOTION: {
            sb::Vec2 px{e.tfinger.x * float(window_.drawableWidth()), e.tfinger.y * float(window_.drawableHeight())};
            // A riding finger may slide from one control to another, as the held controls are
            // worked out from its position each frame.
            if (auto it = ridingFingers_.find(e.tfinger.fingerId); it != ridingFingers_.end()) it->second = px;
            if (e.tfinger.fingerId == pointerFinger_) pointer_.position = px;
            break;
        }
        case SDL_FINGERUP:
            fingerUp(e.tfinger.fingerId);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, good for opening only; in the removal event it is
            // the instance id, which sticks_ is keyed by.
            if (auto* c = SDL_GameControllerOpen(e.cdevice.which)) {
                controllers_.push_back(c);
                sb::Log::info(std::string("Game controller connected: ") + SDL_GameControllerName(c));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            sticks_.erase(e.cdevice.which);
            std::erase_if(controllers_, [&](SDL_GameController* c) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which) return false;
                SDL_GameControllerClose(c);
                return true;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            padButtonDown(e.cbutton.button);
            break;
        case SDL_CONTROLLERBUTTONUP:
            screenKeyUp(padKey(e.cbutton.button));
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The left stick steps the screens' focus as the d-pad does (and leans in a ride).
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) padStick(e.caxis.which);
            // A trigger pulled more than half way is the control a controller's box waits for.
            if (controls_.waitingForPad() && e.caxis.value > 16384) {
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) controls_.padDown(kPadLeftTrigger);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) controls_.padDown(kPadRightTrigger);
            }
            break;
        default:
            break;
    }
}

// Reads held keys and not events, so a key pressed before the ride took the keys counts as soon as
// it does.
RidingKeys SdlInput::keyboard() const {
    auto down = [this](int k) { return keysDown_.count(k) > 0; };
    const KeyBindings& b = controls_.bindings();
    RidingKeys r;
    r.throttle = b.held(RidingAction::Throttle, down);
    r.brake = b.held(RidingAction::Brake, down);
    r.leanBack = b.held(RidingAction::LeanBack, down);
    r.leanForward = b.held(RidingAction::LeanForward, down);
    r.boost = b.held(RidingAction::Boost, down);
    r.backToCheckpoint = down(backToCheckpointKey());  // not rebindable: one key puts the rider back
    return r;
}

// Adds up all connected controllers: the strongest throttle and brake win, leans are summed, and
// boost or the way back counts when any of them holds it.
ControllerRiding SdlInput::controller() const {
    ControllerRiding r;
    const KeyBindings& b = controls_.bindings();
    auto axis = [](SDL_GameController* c, SDL_GameControllerAxis a) { return float(SDL_GameControllerGetAxis(c, a)) / 32767.0f; };
    // How far an action's controls are held on a controller: a trigger as far as it is pulled,
    // a button all or nothing; the stronger of its two.
    auto held = [&](SDL_GameController* c, RidingAction action) {
        float most = 0;
        for (int slot = 0; slot < kPadPerAction; ++slot) {
            // Apart from the triggers, a control is SDL's button number plus one: 1 reads button
            // 0, which is A. Zero or less reads as not held.
            int control = b.padControl(action, slot);
            float v = control == kPadLeftTrigger    ? withoutDeadZone(axis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.05f)
                      : control == kPadRightTrigger ? withoutDeadZone(axis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.05f)
                      : control > 0 && SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(control - 1)) ? 1.0f
                                                                                                                          : 0.0f;
            most = std::max(most, v);
        }
        return most;
    };
    for (auto* c : controllers_) {
        r.throttle = std::max(r.throttle, held(c, RidingAction::Throttle));
        r.brake = std::max(r.brake, held(c, RidingAction::Brake));
        // Lean controls add to the stick: with the stick at rest, back and forward held together
        // cancel out, 0 - 1 + 1 = 0.
        float lean =
            withoutDeadZone(axis(c, SDL_CONTROLLER_AXIS_LEFTX)) - held(c, RidingAction::LeanBack) + held(c, RidingAction::LeanForward);
        // Clamped after each controller, not once at the end: a first one at 1.5 counts as 1, so a
        // second at -0.5 leaves 0.5.
        r.lean = std::clamp(r.lean + lean, -1.0f, 1.0f);
        // A trigger bound to boost has to pass half of its range, measured after its dead zone.
        r.boost = r.boost || held(c, RidingAction::Boost) > 0.5f;
        r.backToCheckpoint =
            r.backToCheckpoint || SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(backToCheckpointPadButton()));
    }
    return r;
}

void SdlInput::input() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // The controls screen, a full-screen ad or the review dialog has the keys, or they ride: an
    // arrow held from before does not walk the game's screens under it, nor the pause panel
    // that comes up over the ride.
    if (controls_.open() || serviceScreenUp(world_) || steering_.riding()) world_.service<sb::UiKeys>()->releaseAll();

    // Built after the events, since one of them may have resized the window or switched it to
    // fullscreen.
    UiCanvas canvas = UiCanvas::forWindow(window_.drawableWidth(), window_.drawableHeight());
    // The controls screen, a full-screen ad or the review dialog takes the pointer from the game
    // while it is up.
    sb::PointerState forGame = pointer_;
    bool taken = false;
    if (controls_.open()) {
        // The editor acts on the release alone, but it takes the pointer on every frame it is
        // open.
        if (pointer_.wentUp) controls_.click(canvas.box, canvas.fromWindow(pointer_.position));
        taken = true;
    } else {
        taken = servicePointer(world_, canvas, pointer_);
    }
    // With neither held nor wentUp set, the widgets drop a press already under way without running
    // its button.
    if (taken) forGame = sb::PointerState{pointer_.position, false, false, false};
    if (auto* p = world_.service<sb::Pointer>()) p->set(forGame);
    bool widgetsClick = widgets_.update(world_, canvas, forGame, hovering_ && !taken);
    // Sliding off a button still counts as the widget's click, so cancelling a press does not tap
    // to continue.
    if (forGame.wentUp && !widgetsClick) steering_.clickedNowhere();

    // The riding keys ride while the screen is the ride's; in a menu they steer it.
    bool riding = rideInProgress(world_);
    std::vector<sb::Vec2> fingers;
    for (auto& [id, px] : ridingFingers_) fingers.push_back(canvas.fromWindow(px));
    // touched_ is set by the first finger, so the touch controls stay hidden for a player who uses
    // only mouse and keys.
    touch_.shown = riding && touched_;
    touch_.held = riding ? heldTouchControls(canvas.box, fingers) : RidingKeys{};
    if (auto* input = world_.service<sb::RidingInput>()) {
        // When the keys steer a menu, empty inputs are combined instead, so a throttle held as the
        // menu comes up is let go and not left at its last value. Touch is governed by the ride
        // alone.
        bool keysRide = steering_.riding() && !controls_.open();
        *input = combineRiding(keysRide ? keyboard() : RidingKeys{}, keysRide ? controller() : ControllerRiding{}, touch_.held);
        if (boostListener_) boostListener_(input->boost);
    }
}

void SdlInput::endOfFrame() {
    // held and position carry over to the next frame. A wentUp left standing would reach the next
    // input() as another release.
    pointer_.wentDown = pointer_.wentUp = false;
    if (auto* p = world_.service<sb::Pointer>()) p->endFrame();
}

}  // namespace app
