#pragma once
// The buttons pressed since a recorder last took them, for recording a ride: a world that has
// this service hears of every press (the player's devices and scripts are the only pressers).
// A button is named by its object's path of names from its root, "Canvas/Controls/PauseButton".

#include <string>
#include <utility>
#include <vector>

namespace sb {

class SceneObject;
class World;

class ButtonPressLog {
public:
    void add(std::string button) { presses_.push_back(std::move(button)); }
    std::vector<std::string> take() { return std::exchange(presses_, {}); }

private:
    std::vector<std::string> presses_;
};

// "Root/Panel/Button": the names from the object's root down to it.
std::string objectPath(const SceneObject& object);
// The live object at that path, or null (the first in creation order when names repeat).
SceneObject* findByPath(const World& world, const std::string& path);

}  // namespace sb
