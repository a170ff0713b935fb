// The SDL_mixer output on SDL's dummy sound driver: no device and nothing heard, but the
// real channel and stream bookkeeping runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio_test_files.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/log.h"

namespace hop {
namespace {

// Each test gets its own mixer output with four effect channels and a folder for generated clips.
// Most checks concern what the calls return, or simply that they can be made in this order.
class MixerOutputTest : public ::testing::Test {
  protected:
    audio_test::SoundFolder folder;
    Log log;  // before the output, which writes to it
    std::unique_ptr<AudioOutput> output;

    void SetUp() override {
        log.setEcho(false);
        // SDL reads this variable when its audio starts, so it has to be set before the output is
        // opened.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        output = openMixerOutput(4, log, &error);
        // A skip in SetUp keeps the test body from running, so the tests can use output without a
        // null check.
        if (!output) GTEST_SKIP() << "SDL's dummy sound driver is unavailable: " << error;
    }
    void TearDown() override { output.reset(); }

    AudioClipInfo clip(const std::string& name, uint32_t frames) {
        return readAudioClipInfo(folder.write(name, audio_test::wavBytes({8000, 1, 16, frames})));
    }
};

TEST_F(MixerOutputTest, MoreEffectsThanChannelsTakeTheOldestChannels) {
    ASSERT_TRUE(output->audible());
    // Five seconds each, so no sound ends by itself during the test: with 4 channels, the fifth
    // and sixth effects must take those of voices 0 and 1.
    AudioClipInfo longClip = clip("long.wav", 8000 * 5);
    std::vector<AudioOutput::Voice> voices;
    for (int i = 0; i < 6; ++i) voices.push_back(output->playEffect(longClip, false, 1));
    for (AudioOutput::Voice v : voices) EXPECT_NE(v, AudioOutput::kNoVoice);
    // The first two gave up their channels: calls on them must not touch the newer sounds.
    output->stopEffect(voices[0]);
    output->pauseEffect(voices[1]);
    output->setEffectVolume(voices[1], 0.2f);
    output->resumeEffect(voices[5]);
    output->stopEffect(voices[5]);
    // Stopping a voice twice, or stopping no voice at all, has to be harmless.
    output->stopEffect(voices[5]);
    output->stopEffect(AudioOutput::kNoVoice);
}

TEST_F(MixerOutputTest, ABrokenFileDoesNotPlay) {
    AudioClipInfo broken;
    // The path is set by hand without reading the clip's info, so the refusal has to come from the
    // output itself.
    broken.path = folder.write("broken.wav", "RIFF....WAVEjunk");
    EXPECT_EQ(output->playEffect(broken, false, 1), AudioOutput::kNoVoice);
    EXPECT_FALSE(output->playMusic(broken, true, 1));
}

TEST_F(MixerOutputTest, MusicStreamsAndSwitches) {
    AudioClipInfo a = clip("a.wav", 8000 * 3), b = clip("b.wav", 8000 * 3);
    EXPECT_TRUE(output->playMusic(a, true, 0.5f));
    output->pauseMusic();
    output->resumeMusic();
    // The second track starts while the first still holds the stream; no stop is needed in
    // between.
    EXPECT_TRUE(output->playMusic(b, false, 1));
    output->setMusicVolume(0.1f);
    output->stopMusic();
    output->stopMusic();
}

TEST_F(MixerOutputTest, TheGamesOwnSoundsDecode) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(HOPSTONE_SOURCE_DIR) / "assets" / "audio";
    if (!fs::exists(root)) GTEST_SKIP() << "no sounds made yet";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        AudioClipInfo info = readAudioClipInfo(entry.path().string());
        // Oggs go through the music stream and WAVs through the effect channels, so both decoding
        // paths are covered.
        if (ext == ".ogg")
            EXPECT_TRUE(output->playMusic(info, true, 1)) << entry.path();
        else
            EXPECT_NE(output->playEffect(info, false, 1), AudioOutput::kNoVoice) << entry.path();
    }
    output->stopMusic();
}

}  // namespace
}  // namespace hop
