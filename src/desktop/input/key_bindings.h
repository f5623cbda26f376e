#pragma once
// The keys and game-controller buttons the bike is ridden with: two keys and two controller
// controls (a button or a trigger) for each riding action, the player's choice, kept in a table of
// its own ("key_bindings") in the preference store's database, beside and apart from the saved
// game's keys. Without a database (a throw-away saved game) choices last the run. The left stick
// always leans and a controller's Y always goes back to the checkpoint (R on the keyboard).

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

enum class RidingAction { Throttle, Brake, LeanBack, LeanForward, Boost };
inline constexpr int kRidingActions = 5;
inline constexpr int kKeysPerAction = 2;
inline constexpr int kPadPerAction = 2;
// A controller control: 0 none, a button (SDL_GameControllerButton) plus 1, or a trigger.
inline constexpr int kPadLeftTrigger = 100, kPadRightTrigger = 101;
inline constexpr int padButton(int sdlButton) { return sdlButton + 1; }
// "throttle", "brake", "lean-back", "lean-forward", "boost": the names the table keeps.
const char* ridingActionName(RidingAction a);
// "Throttle", "Brake", "Lean back", "Lean forward", "Boost": what the controls screen says.
const char* ridingActionTitle(RidingAction a);

// Keys are SDL scancodes; 0 is no key. Controller controls as above.
struct KeyBindings {
    std::array<std::array<int, kKeysPerAction>, kRidingActions> keys{};
    std::array<std::array<int, kPadPerAction>, kRidingActions> pad{};

    // Arrows for throttle, brake and lean, with W, S, A and D beside them; Space boosts. On a
    // controller the right trigger throttles, the left brakes, the d-pad leans, A or RB boosts.
    static KeyBindings defaults();
    int key(RidingAction a, int slot) const { return keys[static_cast<int>(a)][slot]; }
    int padControl(RidingAction a, int slot) const { return pad[static_cast<int>(a)][slot]; }
    // Puts a key in a slot; where the key was bound before, that slot is emptied, so one key
    // never does two things.
    void bind(RidingAction a, int slot, int scancode);
    // The same for a controller control.
    void bindPad(RidingAction a, int slot, int control);
    // Whether the action is held, given which scancodes are down.
    template <class Down>
    bool held(RidingAction a, Down&& down) const {
        for (int k : keys[static_cast<int>(a)])
            if (k > 0 && down(k)) return true;
        return false;
    }
    friend bool operator==(const KeyBindings&, const KeyBindings&) = default;
};

// A key's name as the controls screen shows it and the table keeps it ("W", "Up", "Space").
std::string keyName(int scancode);
int keyFromName(const std::string& name);  // 0 for a name no key has
// A controller control's name as the table keeps it (SDL's: "a", "rightshoulder",
// "righttrigger"), and as the controls screen shows it ("A", "RB", "RT").
std::string padName(int control);
int padFromName(const std::string& name);  // 0 for a name no control has
std::string padTitle(int control);

class KeyBindingStore {
public:
    // The preference store's database file; none: nothing is kept.
    explicit KeyBindingStore(std::optional<std::filesystem::path> database);

    // The kept bindings over the defaults (an action the table does not hold keeps its default).
    KeyBindings load() const;
    // Keeps every binding (committed before it returns). False, with an error line, when the
    // database cannot be written.
    bool save(const KeyBindings& bindings) const;
    // Forgets the player's choices: the defaults apply again.
    bool reset() const;

private:
    std::optional<std::filesystem::path> database_;
};

}  // namespace app
