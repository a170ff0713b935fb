#pragma once
// What the game needs to know about a sound file without opening a sound device: above
// all its length, so a headless run knows when a sound has played out.
#include <cstdint>
#include <string>

namespace hop {

struct AudioClipInfo {
    enum class Format { Unknown, Wav, OggVorbis, OggOpus };

    std::string path;  // the file as opened
    Format format = Format::Unknown;
    int sampleRate = 0;
    int channels = 0;
    int64_t durationMicros = 0;
    /// Empty for a good file; otherwise what is wrong, naming the file.
    std::string error;

    bool ok() const { return error.empty(); }
};

/// Reads the headers of a WAV (RIFF) or Ogg (Vorbis or Opus) file: the format chunk and
/// data size of a WAV, the identification header and last granule position of an Ogg.
/// Never throws; a missing, short or malformed file comes back with `error` set.
AudioClipInfo readAudioClipInfo(const std::string& path);

}  // namespace hop
