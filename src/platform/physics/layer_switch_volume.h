#pragma once
// A trigger volume that changes which collision layers the bodies entering it collide with:
// how a loop is ridden. Entry and the right half of a loop are on one layer, the left half
// and the exit on another, both covering the top; a volume at the top switches the rider to
// the second, one past the exit switches it back. The masks change after the physics step
// (entries are handed out then), never inside Box2D's callbacks.

#include "platform/core/engine.h"

namespace sb {

class LayerSwitchVolume : public Component {
    SB_COMPONENT(LayerSwitchVolume)
public:
    int mask = 0xFFFF;    // the mask every solid collider of the entering body gets
    std::string onlyTag;  // when set, only bodies whose object has this tag switch

    void onTriggerEntry(const TriggerEntry& e) override;
    static void describe(Describe<LayerSwitchVolume>& d);
};

}  // namespace sb
