/*
 * Living particles of enabled emitters are copied into the frame's point list, with the emitter's
 * size and colour and an alpha worked out from age.
 */
#include "desktop/render/modules/particles.h"

#include <algorithm>

#include "desktop/render/ui_frame.h"
#include "platform/drawables/particle_drawable.h"

namespace app {

void Particles::collect(sb::World& world, SceneFrame& frame) {
    for (sb::SceneObject* o : world.allObjects()) {
        if (!o->liveInScene()) continue;
        for (auto* e : o->findComponents<sb::ParticleDrawable>()) {
            if (!e->enabled()) continue;
            glm::vec4 color = rgba(e->color);
            // The floor keeps the division below finite when an emitter has a lifetime of zero.
            float life = std::max(e->lifetime, 1e-3f);
            for (const auto& p : e->particles()) {
                float left = std::clamp(1 - p.age / life, 0.0f, 1.0f);
                // Alpha holds until the last third of life, then falls linearly: with lifetime 3
                // and age 2.5, left is about 0.17 and alpha is halved.
                frame.list.points.push_back({p.position, e->size, {color.r, color.g, color.b, color.a * std::min(1.0f, left * 3)}});
            }
        }
    }
}

}  // namespace app
