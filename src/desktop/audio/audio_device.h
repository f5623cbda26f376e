#pragma once
// The sound device through SDL2_mixer. When no device opens (a machine without sound
// hardware), the audio subsystem restarts on SDL's dummy driver and the game goes on
// silent, saying so in one info line.

#include <string>

namespace app {

class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;

    bool open() const { return open_; }      // the mixer runs (on a real or the dummy driver)
    bool silent() const { return silent_; }  // nothing will be heard
    const std::string& driver() const { return driver_; }

private:
    bool tryOpen();
    bool open_ = false, silent_ = true;
    std::string driver_;
};

}  // namespace app
