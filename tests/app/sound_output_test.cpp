// The audio model played through the mixer on SDL's dummy driver: channels start and stop
// with the sources, one-shots overlap, the listener pauses everything.
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "desktop/audio/audio_device.h"
#include "desktop/audio/sound_output.h"
#include "platform/core/engine.h"
#include "support/temp_folder.h"

using namespace sb;

namespace {

// A second of a quiet tone, 16-bit mono PCM.
void writeWav(const std::filesystem::path& file, double seconds) {
    const int rate = 22050;
    // Two seconds give 44100 samples, which take 88200 bytes.
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::vector<std::int16_t> pcm(samples);
    // A square wave that changes sign every 25 samples. A full swing takes 50, which at 22050 a
    // second makes 441 Hz.
    for (std::uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<std::int16_t>((i / 25) % 2 ? 800 : -800);
    std::ofstream out(file, std::ios::binary);
    // Numbers go out in the machine's own byte order, which is the one RIFF wants on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format chunk and
    // 8 for the data header make 36, plus 2 for each sample.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format chunk has 16 bytes in a fixed order: PCM, one channel, the rate, bytes per
    // second, bytes per sample and bits per sample. Changing the sample type means changing the
    // last four together.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    out.write(reinterpret_cast<const char*>(pcm.data()), samples * 2);
}

// Finds the lowest channel that is playing, or -1. Asking for -1 channels only reads how many
// there are and changes nothing.
int playingChannel() {
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) return c;
    return -1;
}

TEST(SoundDevice, WithoutADeviceTheGameGoesOnSilentOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Has to exist before open(), or the line about the missing device would not be caught.
    CapturedLog log;
    app::AudioDevice device;
    EXPECT_TRUE(device.open());
    EXPECT_TRUE(device.silent());
    EXPECT_EQ(device.driver(), "dummy");
    int lines = 0;
    // Counts the lines that begin with this text; exactly one is wanted, so the message must not
    // repeat.
    for (auto& l : log.lines()) lines += l.text.rfind("No sound device", 0) == 0;
    EXPECT_EQ(lines, 1);
}

class SoundOut : public ::testing::Test {
protected:
    // A folder of its own: CTest runs these tests side by side in separate processes.
    sbtest::TempFolder folder{"sound"};
    std::filesystem::path content = folder.path();
    std::unique_ptr<app::AudioDevice> device;
    // Held by pointer so that TearDown can end the world before the device. The reference below
    // must not be used after that.
    std::unique_ptr<World> owned = std::make_unique<World>();
    World& world = *owned;
    // Owned by the world, so it is gone once the world is reset.
    app::SoundOutput* output = nullptr;

    void SetUp() override {
        std::filesystem::create_directories(content / "sounds" / "fx");
        writeWav(content / "sounds" / "music.wav", 2.0);
        // Long enough that a stalled machine cannot let it end between two frames of a test.
        writeWav(content / "sounds" / "fx" / "click.wav", 10.0);
        device = std::make_unique<app::AudioDevice>();
        // The mixer must be open before the output is made. A failure here ends the test before
        // the world is used.
        ASSERT_TRUE(device->open());
        output = &world.addSystem(std::make_unique<app::SoundOutput>(world, content));
        world.scenes().add("T", [](Scene&) {});
        world.scenes().load("T");
        world.frame(1.0 / 60);
    }
    void TearDown() override {
        owned.reset();  // sources and output go before the mixer does
        device.reset();
    }
};

TEST_F(SoundOut, ASourcePlaysOnAChannelUntilItStops) {
    auto& source = world.createObject("Music").addComponent<SoundSource>();
    source.clip = {"music", 2.0f};
    source.loop = true;
    source.volume = 0.5f;
    world.frame(1.0 / 60);
    EXPECT_EQ(output->channelsPlaying(), 0);
    source.play();
    world.frame(1.0 / 60);
    EXPECT_EQ(output->channelsPlaying(), 1);
    // A volume of -1 only asks. The maximum is 128, so a source at 0.5 gives 64, and a listener at
    // 0.5 halves that to 32.
    EXPECT_EQ(Mix_Volume(playingChannel(), -1), MIX_MAX_VOLUME / 2);
    SoundListener::of(world).volume = 0.5f;
    world.frame(1.0 / 60);
    EXPECT_EQ(Mix_Volume(playingChannel(), -1), MIX_MAX_VOLUME / 4);
    source.stop();
    world.frame(1.0 / 60);
    EXPECT_EQ(output->channelsPlaying(), 0);
}

TEST_F(SoundOut, OneShotsOverlapAndTheListenerPausesEverything) {
    auto& source = world.createObject("Clicks").addComponent<SoundSource>();
    world.frame(1.0 / 60);
    // Both shots are asked for before the same frame, so the second must get a channel of its own
    // and not replace the first.
    source.playOneShot({"fx/click", 0.5f});
    source.playOneShot({"fx/click", 0.5f});
    world.frame(1.0 / 60);
    EXPECT_EQ(output->channelsPlaying(), 2);
    SoundListener::of(world).paused = true;
    world.frame(1.0 / 60);
    EXPECT_EQ(output->channelsPlaying(), 0);
    // The count coming back to 2 shows that the shots were held while paused and not dropped.
    SoundListener::of(world).paused = false;
    world.frame(1.0 / 60);
    EXPECT_EQ(output->channelsPlaying(), 2);
}

TEST_F(SoundOut, ADestroyedOrMutedSourceFallsSilent) {
    auto& source = world.createObject("Engine").addComponent<SoundSource>();
    source.clip = {"music", 2.0f};
    source.loop = true;
    source.play();
    world.frame(1.0 / 60);
    ASSERT_EQ(output->channelsPlaying(), 1);
    source.mute = true;
    world.frame(1.0 / 60);
    EXPECT_EQ(output->channelsPlaying(), 1);  // still running, at no volume
    // SDL_mixer reads channel -1 as all channels, so without this check the volume below could be
    // that of no single channel.
    ASSERT_GE(playingChannel(), 0);
    EXPECT_EQ(Mix_Volume(playingChannel(), -1), 0);
    // The source loops, so its channel would never end by itself; the output has to stop it when
    // the source goes.
    world.destroy(source.object());
    world.frame(1.0 / 60);
    EXPECT_EQ(output->channelsPlaying(), 0);
}

TEST_F(SoundOut, AClipWithoutAFileStaysSilent) {
    CapturedLog log;
    auto& source = world.createObject("Ghost").addComponent<SoundSource>();
    // The clip claims a length of one second, but no such file was written, so the output must log
    // it and take no channel.
    source.clip = {"nowhere", 1.0f};
    source.play();
    world.frame(1.0 / 60);
    EXPECT_EQ(output->channelsPlaying(), 0);
    EXPECT_TRUE(log.containsInfo("No sound for clip \"nowhere\" in content/sounds/; it stays silent"));
}

}  // namespace
