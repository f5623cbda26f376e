#pragma once
// The zones of a course as one bike meets them. Each rideable bike carries one: when the
// bike enters a tagged trigger volume it switches the camera rigs, slows time for a stunt,
// shows a caption, records a checkpoint, runs the finish sequence or handles a fall; when it
// hits a "balling" prop it plays the prop's sound.
//
// Zones that fire once mark themselves: a checkpoint deactivates its volume, the finish
// volume retags itself "done". Camera, stunt and jump volumes fire on every entry.

#include <string>
#include <vector>

#include "level/BikeCameraRig.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "shared/GameSession.h"

class CamChange : public BikeCameraRig {
    SB_COMPONENT(CamChange)
public:
    // camround, camOrig, camTop, camroundside: the rig's views
    sb::ObjectRef sideimg;  // stunt picture (carries an image)
    sb::ObjectRef jumpText;
    std::vector<sb::Sprite> changesprite;  // the stunt picture is drawn from these
    sb::Ref<sb::SoundSource> onetime;      // plays prop sounds
    sb::SoundClip bottel;                  // the "balling" prop's sound
    sb::Ref<sb::Text> anotherchance;       // receives the typed message after a fall
    std::string txtStoreStr;
    // The time scale of the stunt pictures and the finish (slow motion).
    static constexpr double kSlowMotionScale = 0.8;
    static sb::Ref<CamChange>& instance(sb::World& w = sb::World::current()) {
        return game::soleInstanceSlot<CamChange>(w);
    }  // the most recently started

    void onStart() override;
    void onTriggerEntry(const sb::TriggerEntry& entry) override;
    void onContactEntry(const sb::ContactEntry& contact) override;

    // The zone reaction for a volume of the given tag; `volume` is the volume's object.
    void zoneEntered(const std::string& tag, sb::SceneObject* volume);

    void TextOff();
    void InvokeScaleTime();
    void EndDriftOff();
    // Types txtStoreStr into anotherchance, one character every 0.04 s of game time.
    sb::Routine txtCharByChar();
    void startTyping() { startRoutine(txtCharByChar()); }  // the routine as a named operation

    static void describe(sb::Describe<CamChange>& d);

private:
    void finishSequence(sb::SceneObject* volume);
    void fallHandling();
};
