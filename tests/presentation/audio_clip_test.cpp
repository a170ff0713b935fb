// Reading a clip's length from its file header, and finding clips by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio_test_files.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/clip_info.h"
#include "platform/engine/log.h"

namespace hop {
namespace {

using audio_test::SoundFolder;
using audio_test::WavShape;

// One row of the length table. The name doubles as file name and failure label, so names must
// differ and be valid file names; micros is the expected length in whole microseconds.
struct WavCase {
    const char* name;
    WavShape shape;
    int64_t micros;
};

TEST(ClipInfo, ReadsTheLengthOfWavFiles) {
    // Shapes give rate, channels, bits per sample and frame count. Length is frames over rate,
    // whatever the channel count: 400 / 8000 Hz is 50000 us.
    const WavCase cases[] = {
        {"8 kHz mono, 0.05 s", {8000, 1, 16, 400}, 50000},
        {"44.1 kHz stereo, 1 s", {44100, 2, 16, 44100}, 1000000},
        {"22.05 kHz 8-bit, 1 sample", {22050, 1, 8, 1}, 46},  // 45.35 us, rounded up
        {"metadata chunk before data", {8000, 1, 16, 800, true}, 100000},
        {"no samples", {8000, 1, 16, 0}, 0},
    };
    SoundFolder folder;
    for (const WavCase& c : cases) {
        const std::string path =
            folder.write(std::string(c.name) + ".wav", audio_test::wavBytes(c.shape));
        AudioClipInfo info = readAudioClipInfo(path);
        // The WAV without samples must pass here too, so a length of 0 alone does not mean a
        // failed read.
        EXPECT_TRUE(info.ok()) << c.name << ": " << info.error;
        EXPECT_EQ(info.format, AudioClipInfo::Format::Wav) << c.name;
        EXPECT_EQ(info.durationMicros, c.micros) << c.name;
        EXPECT_EQ(info.sampleRate, static_cast<int>(c.shape.rate)) << c.name;
        EXPECT_EQ(info.channels, c.shape.channels) << c.name;
    }
}

TEST(ClipInfo, ReadsTheLengthOfOggVorbisFromItsLastPage) {
    SoundFolder folder;
    const std::string path =
        folder.write("track.ogg", audio_test::oggVorbisBytes(44100, 44100 * 3));
    AudioClipInfo info = readAudioClipInfo(path);
    ASSERT_TRUE(info.ok()) << info.error;
    EXPECT_EQ(info.format, AudioClipInfo::Format::OggVorbis);
    EXPECT_EQ(info.sampleRate, 44100);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.durationMicros, 3000000);

    // A cut-off last page: the stream is as long as its last whole page says.
    const std::string cut = folder.write("cut.ogg", audio_test::oggVorbisBytes(48000, 96000, true));
    info = readAudioClipInfo(cut);
    ASSERT_TRUE(info.ok()) << info.error;
    // The whole stream would last 96000 / 48000 = 2 s; 1 s means the last whole page ends at
    // sample 48000.
    EXPECT_EQ(info.durationMicros, 1000000);
}

// The bytes are a std::string because some cases contain zero bytes. The error omits the path,
// which is known only once the file is written.
struct BadFile {
    const char* name;
    std::string bytes;
    const char* error;  // after "<path>: "
};

TEST(ClipInfo, NamesTheFileAndFaultOfABrokenClip) {
    WavShape truncated;
    truncated.dataSizeDelta = 1000;
    std::string noData = audio_test::wavBytes({});
    // These 36 bytes end on a chunk boundary, so the data chunk is missing rather than cut in
    // half.
    noData.resize(12 + 8 + 16);  // RIFF header and format chunk only
    std::string zeroRate = audio_test::wavBytes({0, 1, 16, 10});
    std::string noFormat = "RIFF";
    // The RIFF size counts what follows it: "WAVE", "data" and the data size, 4 bytes each, make
    // 12.
    audio_test::put32(noFormat, 12);
    noFormat += "WAVEdata";
    audio_test::put32(noFormat, 0);
    // The first byte matches a Vorbis identification packet but the name after it does not, so
    // checking that byte alone would accept this stream.
    std::string notVorbis = audio_test::oggPage(0, 0, "\x01theora-ish-header-bytes", 2);
    std::string ogg = audio_test::oggVorbisBytes(44100, 100);
    // The first 20 bytes keep the Ogg capture pattern, so the file is still taken for Ogg and
    // fails on its page, not as an unknown type.
    std::string brokenFirstPage = ogg.substr(0, 20) + std::string(100, 'z');
    // The AVI bytes need their explicit length of 20: built from the bare literal, the string
    // would stop at the first zero, after 5 bytes.
    const BadFile cases[] = {
        {"empty.wav", "", "the sound file is too short (0 bytes)"},
        {"text.wav", "this is not a sound file at all", "not a WAV or Ogg file"},
        {"avi.wav", std::string("RIFF\x10\0\0\0AVI LIST\0\0\0\0", 20),
         "not a WAV file (the RIFF header does not say WAVE)"},
        {"truncated.wav", audio_test::wavBytes(truncated),
         "the WAV data chunk claims 1800 bytes but the file ends after 800"},
        {"nodata.wav", noData, "the WAV file has no data chunk"},
        {"noformat.wav", noFormat, "the WAV file has no format chunk"},
        {"zerorate.wav", zeroRate, "the WAV format chunk gives 0 Hz, 1 channels, block size 2"},
        {"theora.ogg", notVorbis, "the Ogg stream is neither Vorbis nor Opus"},
        {"broken.ogg", brokenFirstPage, "the first Ogg page is damaged"},
    };
    SoundFolder folder;
    for (const BadFile& c : cases) {
        const std::string path = folder.write(c.name, c.bytes);
        AudioClipInfo info = readAudioClipInfo(path);
        EXPECT_FALSE(info.ok()) << c.name;
        EXPECT_EQ(info.error, path + ": " + c.error) << c.name;
        EXPECT_EQ(info.durationMicros, 0) << c.name;
    }
    AudioClipInfo missing = readAudioClipInfo(folder.path() + "/absent.wav");
    EXPECT_EQ(missing.error, folder.path() + "/absent.wav: cannot open the sound file");
}

TEST(AudioClips, ResolvesNamesUnderTheAudioFolder) {
    Log log;
    AudioClips clips(log);
    clips.setRoot("/game/assets/audio/");
    // A bare name gets its folder and ending from the music flag. A name with an ending is taken
    // under the root as written, an absolute path ignores both root and flag, and an empty name
    // stays empty.
    const struct {
        const char* clip;
        bool music;
        const char* file;
    } cases[] = {
        {"jump", false, "/game/assets/audio/sfx/jump.wav"},
        {"menu", true, "/game/assets/audio/music/menu.ogg"},
        {"sfx/coin.wav", false, "/game/assets/audio/sfx/coin.wav"},
        {"music/forest.ogg", false, "/game/assets/audio/music/forest.ogg"},
        {"click.ogg", false, "/game/assets/audio/click.ogg"},
        {"/elsewhere/boom.wav", true, "/elsewhere/boom.wav"},
        {"", false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(clips.resolve(c.clip, c.music), c.file) << c.clip;
}

TEST(AudioClips, ReadsEachFileOnceAndReportsABadOneOnce) {
    Log log;
    log.setEcho(false);
    SoundFolder folder;
    const std::string bad = folder.write("bad.wav", "garbage garbage garbage");
    const std::string good = folder.write("good.wav", audio_test::wavBytes({}));
    AudioClips clips(log);
    auto first = clips.info(good);
    // If the second lookup read the file again it would now find garbage, so an equal, still valid
    // result shows that the first read was kept.
    folder.write("good.wav", "replaced after the first read");
    EXPECT_EQ(clips.info(good), first);
    EXPECT_TRUE(clips.info(good)->ok());
    clips.info(bad);
    clips.info(bad);
    // Both lookups of the bad file fail but leave a single line, so failures are remembered as
    // well.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Sound clip: " + bad + ": not a WAV or Ogg file");
}

TEST(ClipInfo, EverySoundOfTheGameHasAReadableLength) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(HOPSTONE_SOURCE_DIR) / "assets" / "audio";
    if (!fs::exists(root)) GTEST_SKIP() << "no sounds made yet";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        ++files;
        AudioClipInfo info = readAudioClipInfo(entry.path().string());
        EXPECT_TRUE(info.ok()) << info.error;
        // Stricter than ok(), which also accepts a clip without samples.
        EXPECT_GT(info.durationMicros, 0) << entry.path();
        EXPECT_EQ(info.format == AudioClipInfo::Format::Wav, ext == ".wav") << entry.path();
    }
    // Without this count, a folder holding no sounds would pass with nothing checked.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace hop
