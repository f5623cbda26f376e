/*
 * Turns an object into its path of names and finds it again by building the path of one live
 * object after another until one matches.
 */
#include "platform/ui/button_presses.h"

#include "platform/core/world.h"

namespace sb {

std::string objectPath(const SceneObject& object) {
    std::string path = object.name();
    for (const SceneObject* p = object.transform().parent(); p; p = p->transform().parent()) path = p->name() + "/" + path;
    return path;
}

SceneObject* findByPath(const World& world, const std::string& path) {
    for (SceneObject* o : world.allObjects())
        if (o->liveInScene() && objectPath(*o) == path) return o;
    return nullptr;
}

}  // namespace sb
