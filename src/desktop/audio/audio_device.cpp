/*
 * The constructor tries the driver SDL picks and, if that fails, tries once more with the dummy
 * driver forced. tryOpen() leaves the audio subsystem and the mixer both up or neither, and the
 * destructor closes them only if an attempt worked.
 */
#include "desktop/audio/audio_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/core/log.h"

namespace app {

bool AudioDevice::tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_CloseAudio();
        // Undoes the init above, so the second attempt starts the subsystem afresh and reads the
        // driver hint.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

AudioDevice::AudioDevice() {
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (tryOpen()) {
        open_ = true;
        driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
        // These two drivers open normally but reach no speaker.
        silent_ = driver_ == "dummy" || driver_ == "disk";
    } else {
        // Copied before the retry, which may replace the error text.
        std::string reason = Mix_GetError();
        // Over SDL_AUDIODRIVER too, which may name the driver that just failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open_ = tryOpen();
        driver_ = open_ ? "dummy" : "";
        silent_ = true;
        sb::Log::info("No sound device (" + reason + "); playing silent" + (open_ ? " on the dummy driver" : ""));
    }
    // The mixer starts with 8 channels; further sounds would find none free.
    if (open_) Mix_AllocateChannels(64);
}

AudioDevice::~AudioDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mix_Quit();
}

}  // namespace app
