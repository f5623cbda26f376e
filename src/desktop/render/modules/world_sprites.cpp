/*
 * Each enabled sprite of a live object becomes one textured quad entry, placed by the object's
 * world matrix.
 */
#include "desktop/render/modules/world_sprites.h"

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/render/ui_frame.h"
#include "platform/ui/image.h"

namespace app {

void WorldSprites::collect(sb::World& world, SceneFrame& frame) {
    for (sb::SceneObject* o : world.allObjects()) {
        if (!o->liveInScene()) continue;
        for (auto* s : o->findComponents<sb::SpriteDrawable>()) {
            if (!s->enabled()) continue;
            const GlTexture* t = frame.sprites.find(s->sprite.name);
            glm::mat4 model = glm::scale(o->transform().worldMatrix(), glm::vec3(s->size, 1));
            // A sprite name without a texture still draws, using the shared white texture. The
            // entry keeps a pointer, so the texture must stay alive until the list is drawn.
            frame.list.sprites.push_back({t ? t : &frame.sprites.white(), model, rgba(s->color)});
        }
    }
}

}  // namespace app
