#pragma once
// Sound files made on the spot, so audio tests know each clip's exact length.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hop::audio_test {

inline void put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}
inline void put64(std::string& s, uint64_t v) {
    put32(s, static_cast<uint32_t>(v));
    put32(s, static_cast<uint32_t>(v >> 32));
}

struct WavShape {
    uint32_t rate = 8000;
    uint16_t channels = 1;
    uint16_t bits = 16;
    uint32_t frames = 400;
    bool listChunkFirst = false;  // a metadata chunk of odd size before "data"
    int64_t dataSizeDelta = 0;    // lie about the data size (truncated files)
};

/// A PCM WAV file of silence with the given shape.
inline std::string wavBytes(const WavShape& w) {
    const uint32_t block = w.channels * (w.bits / 8u);
    const uint32_t data = w.frames * block;
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, 16);
    put16(body, 1);
    put16(body, w.channels);
    put32(body, w.rate);
    put32(body, w.rate * block);
    put16(body, block);
    put16(body, w.bits);
    if (w.listChunkFirst) {
        body += "LIST";
        put32(body, 5);
        body += "INFOx";
        body += '\0';  // pad byte of the odd-sized chunk
    }
    body += "data";
    put32(body, static_cast<uint32_t>(static_cast<int64_t>(data) + w.dataSizeDelta));
    body += std::string(data, '\0');
    std::string file = "RIFF";
    put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

/// One Ogg page (the checksum is left at 0: nothing here verifies it).
inline std::string oggPage(uint64_t granule, uint32_t sequence, const std::string& packet,
                           uint8_t type = 0) {
    std::string p = "OggS";
    p += '\0';
    p += static_cast<char>(type);
    put64(p, granule);
    put32(p, 0x1234);
    put32(p, sequence);
    put32(p, 0);
    std::vector<uint8_t> lacing;
    size_t left = packet.size();
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(static_cast<uint8_t>(left));
    p += static_cast<char>(lacing.size());
    for (uint8_t l : lacing) p += static_cast<char>(l);
    return p + packet;
}

/// An Ogg Vorbis stream's outline: identification header, filler pages, and a last page
/// whose granule position says how many samples the stream holds.
inline std::string oggVorbisBytes(uint32_t rate, uint64_t samples, bool truncateEnd = false) {
    std::string id;
    id += '\x01';
    id += "vorbis";
    put32(id, 0);
    id += '\x02';
    put32(id, rate);
    put32(id, 0);
    put32(id, 128000);
    put32(id, 0);
    id += '\xB8';
    id += '\x01';
    std::string file = oggPage(0, 0, id, 2);
    file += oggPage(~0ull, 1, std::string(600, 'c'));  // a page on which no packet ends
    file += oggPage(samples / 2, 2, std::string(300, 'a'));
    std::string last = oggPage(samples, 3, std::string(700, 'b'), 4);
    if (truncateEnd) last.resize(last.size() / 2);
    return file + last;
}

/// A fresh folder for one test's sound files.
class SoundFolder {
  public:
    SoundFolder() {
        char pattern[] = "/tmp/hopstone-audio-test-XXXXXX";
        if (mkdtemp(pattern)) path_ = pattern;
    }
    ~SoundFolder() {
        if (!path_.empty()) std::filesystem::remove_all(path_);
    }
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    const std::string& path() const { return path_; }
    /// Writes `bytes` to `name` (folders are made) and returns the full path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string full = path_ + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
        return full;
    }

  private:
    std::string path_;
};

}  // namespace hop::audio_test
