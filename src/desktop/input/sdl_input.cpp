#include "desktop/input/sdl_input.h"

#include <SDL2/SDL.h>

#include "desktop/input/escape_button.h"
#include "desktop/input/touch_riding.h"
#include "desktop/service_screens/service_screen_input.h"
#include "desktop/window/gl_window.h"
#include "platform/core/log.h"
#include "platform/input/pointer.h"
#include "platform/input/riding_input.h"

namespace app {

SdlInput::SdlInput(sb::World& world, GlWindow& window) : world_(world), window_(window) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (auto* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
}

SdlInput::~SdlInput() {
    for (auto* c : controllers_) SDL_GameControllerClose(c);
}

sb::Vec2 SdlInput::toPixels(float x, float y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    return {x * float(window_.drawableWidth()) / float(std::max(w, 1)), y * float(window_.drawableHeight()) / float(std::max(h, 1))};
}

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

void SdlInput::fingerUp(long long id) {
    ridingFingers_.erase(id);
    if (id != pointerFinger_) return;
    pointerFinger_ = -1;
    pointer_.held = false;
    pointer_.wentUp = true;
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            world_.requestQuit();
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_F11) window_.toggleFullscreen();
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) escape_ = true;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer_.position = toPixels(float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointer_.position = toPixels(float(e.button.x), float(e.button.y));
            pointer_.wentDown = pointer_.held = true;
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointer_.position = toPixels(float(e.button.x), float(e.button.y));
            pointer_.held = false;
            pointer_.wentUp = true;
            break;
        case SDL_FINGERDOWN:
            fingerDown(e.tfinger.fingerId, {e.tfinger.x * float(window_.drawableWidth()), e.tfinger.y * float(window_.drawableHeight())});
            break;
        case SDL_FINGERMOTION: {
            sb::Vec2 px{e.tfinger.x * float(window_.drawableWidth()), e.tfinger.y * float(window_.drawableHeight())};
            if (auto it = ridingFingers_.find(e.tfinger.fingerId); it != ridingFingers_.end()) it->second = px;
            if (e.tfinger.fingerId == pointerFinger_) pointer_.position = px;
            break;
        }
        case SDL_FINGERUP:
            fingerUp(e.tfinger.fingerId);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (auto* c = SDL_GameControllerOpen(e.cdevice.which)) {
                controllers_.push_back(c);
                sb::Log::info(std::string("Game controller connected: ") + SDL_GameControllerName(c));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](SDL_GameController* c) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which) return false;
                SDL_GameControllerClose(c);
                return true;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK ||
                e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
                escape_ = true;
            break;
        default:
            break;
    }
}

RidingKeys SdlInput::keyboard() const {
    const Uint8* k = SDL_GetKeyboardState(nullptr);
    RidingKeys r;
    r.throttle = k[SDL_SCANCODE_UP] || k[SDL_SCANCODE_W];
    r.brake = k[SDL_SCANCODE_DOWN] || k[SDL_SCANCODE_S];
    r.leanBack = k[SDL_SCANCODE_LEFT] || k[SDL_SCANCODE_A];
    r.leanForward = k[SDL_SCANCODE_RIGHT] || k[SDL_SCANCODE_D];
    r.boost = k[SDL_SCANCODE_SPACE];
    r.backToCheckpoint = k[SDL_SCANCODE_R];
    return r;
}

ControllerRiding SdlInput::controller() const {
    ControllerRiding r;
    auto axis = [](SDL_GameController* c, SDL_GameControllerAxis a) { return float(SDL_GameControllerGetAxis(c, a)) / 32767.0f; };
    for (auto* c : controllers_) {
        r.throttle = std::max(r.throttle, withoutDeadZone(axis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.05f));
        r.brake = std::max(r.brake, withoutDeadZone(axis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.05f));
        float lean = withoutDeadZone(axis(c, SDL_CONTROLLER_AXIS_LEFTX));
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) lean -= 1;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) lean += 1;
        r.lean = std::clamp(r.lean + lean, -1.0f, 1.0f);
        r.boost = r.boost || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A) ||
                  SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        r.backToCheckpoint = r.backToCheckpoint || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_Y);
    }
    return r;
}

void SdlInput::input() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);

    UiCanvas canvas = UiCanvas::forWindow(window_.drawableWidth(), window_.drawableHeight());
    // A full-screen ad or the review dialog takes the pointer from the game while it is up.
    sb::PointerState forGame = pointer_;
    if (servicePointer(world_, canvas, pointer_)) forGame = sb::PointerState{pointer_.position, false, false, false};
    if (auto* p = world_.service<sb::Pointer>()) p->set(forGame);
    widgets_.update(world_, canvas, forGame);

    bool riding = rideInProgress(world_);
    std::vector<sb::Vec2> fingers;
    for (auto& [id, px] : ridingFingers_) fingers.push_back(canvas.fromWindow(px));
    touch_.shown = riding && touched_;
    touch_.held = riding ? heldTouchControls(canvas.box, fingers) : RidingKeys{};
    if (auto* riding = world_.service<sb::RidingInput>()) {
        *riding = combineRiding(keyboard(), controller(), touch_.held);
        if (boostListener_) boostListener_(riding->boost);
    }

    if (escape_) {
        escape_ = false;
        if (!serviceEscape(world_)) pressEscape(world_);
    }
}

void SdlInput::endOfFrame() {
    pointer_.wentDown = pointer_.wentUp = false;
    if (auto* p = world_.service<sb::Pointer>()) p->endFrame();
}

}  // namespace app
