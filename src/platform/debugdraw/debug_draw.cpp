#include "platform/debugdraw/debug_draw.h"

#include "platform/core/world.h"

namespace sb {

void drawDebugOverlays(const World& world, DebugDraw& draw) {
    for (SceneObject* o : world.allObjects()) {
        if (!o->liveInScene() || o->isBeingDestroyed()) continue;
        // Index loop: a source may add a component while it draws.
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            if (!c.enabled() || c.isBeingDestroyed()) continue;
            if (auto* source = dynamic_cast<DebugOverlaySource*>(&c)) source->drawDebugOverlay(draw);
        }
    }
}

}  // namespace sb
