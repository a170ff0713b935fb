/*
 * Works out a sound file's format, rate, channels and length from its headers, without decoding
 * any sound. readAudioClipInfo picks a reader by the first four bytes, and that reader fills in
 * the same AudioClipInfo. A fault sets the error text and ends the reading, which can leave some
 * fields already filled, so ok() has to be checked before the rest is used. Lengths are whole
 * microseconds, rounded up.
 */
#include "platform/audio/clip_info.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace hop {
namespace {

// Built byte by byte, so the result does not depend on the host's byte order or on the alignment
// of p: bytes 0x34 0x12 give 0x1234.
uint32_t le16(const unsigned char* p) {
    return static_cast<uint32_t>(p[0] | (p[1] << 8));
}
uint32_t le32(const unsigned char* p) {
    // Widening before the shift keeps a top byte of 128 or more out of int's sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t le64(const unsigned char* p) {
    return static_cast<uint64_t>(le32(p)) | (static_cast<uint64_t>(le32(p + 4)) << 32);
}

int64_t framesToMicros(uint64_t frames, uint32_t rate) {
    // Rounded up: a sound is not over before its last sample has played.
    return static_cast<int64_t>((frames * 1000000ull + rate - 1) / rate);
}

bool readAt(std::ifstream& in, uint64_t offset, unsigned char* out, size_t n) {
    // An earlier read that hit the end of the file leaves the stream failed, and seeking would
    // then fail too.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return static_cast<size_t>(in.gcount()) == n;
}

void readWav(std::ifstream& in, uint64_t fileSize, AudioClipInfo& info) {
    info.format = AudioClipInfo::Format::Wav;
    const std::string& path = info.path;
    unsigned char riff[12];
    // The caller has already matched "RIFF", so only the form type at byte 8 is left to check.
    if (!readAt(in, 0, riff, 12) || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        info.error = path + ": not a WAV file (the RIFF header does not say WAVE)";
        return;
    }
    bool haveFormat = false, haveData = false;
    uint32_t formatTag = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0;
    uint64_t dataSize = 0;
    uint64_t pos = 12;
    // Walks the chunks from just after the 12-byte header until both wanted ones are found, in
    // either order, skipping unknown ones. Each round moves at least 8 bytes on, so the walk ends
    // even when chunk sizes are zero.
    while (pos + 8 <= fileSize && !(haveFormat && haveData)) {
        unsigned char chunk[8];
        if (!readAt(in, pos, chunk, 8)) break;
        // Held in 64 bits so that adding a size near 4 GB to a position cannot wrap.
        const uint64_t size = le32(chunk + 4);
        const uint64_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !readAt(in, body, fmt, 16)) {
                info.error = path + ": the WAV format chunk is too short";
                return;
            }
            formatTag = le16(fmt);
            channels = le16(fmt + 2);
            rate = le32(fmt + 4);
            byteRate = le32(fmt + 8);
            blockAlign = le16(fmt + 12);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (body + size > fileSize) {
                info.error = path + ": the WAV data chunk claims " + std::to_string(size) +
                             " bytes but the file ends after " + std::to_string(fileSize - body);
                return;
            }
            dataSize = size;
            haveData = true;
        }
        // A 5-byte chunk whose body starts at 20 puts the next header at 26, not 25.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        info.error = path + ": the WAV file has no format chunk";
        return;
    }
    if (!haveData) {
        info.error = path + ": the WAV file has no data chunk";
        return;
    }
    // The rate and block size are divisors below, so zeros have to stop here.
    if (rate == 0 || channels == 0 || blockAlign == 0) {
        info.error = path + ": the WAV format chunk gives " + std::to_string(rate) + " Hz, " +
                     std::to_string(channels) + " channels, block size " +
                     std::to_string(blockAlign);
        return;
    }
    info.sampleRate = static_cast<int>(rate);
    info.channels = static_cast<int>(channels);
    constexpr uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
    // A block is one sample for every channel: 176400 bytes in 4-byte blocks are 44100 frames, one
    // second at 44100 Hz. A zero byte rate also takes this branch, which keeps the other one from
    // dividing by zero.
    if (formatTag == kPcm || formatTag == kFloat || formatTag == kExtensible || byteRate == 0)
        info.durationMicros = framesToMicros(dataSize / blockAlign, rate);
    else  // compressed (ADPCM and the like): the average byte rate is what the header offers
        info.durationMicros =
            static_cast<int64_t>((dataSize * 1000000ull + byteRate - 1) / byteRate);
}

/// Size of the Ogg page starting at `p` if it is whole within `n` bytes, else 0.
size_t oggPageSize(const unsigned char* p, size_t n) {
    // The fixed part of a page header is 27 bytes, with the version at byte 4 and the number of
    // segments at byte 26.
    if (n < 27 || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return 0;
    const size_t segments = p[26];
    if (n < 27 + segments) return 0;
    size_t size = 27 + segments;
    // The table after the fixed part has one length byte per segment: lengths 255 and 10 make a
    // page of 27 + 2 + 265 = 294 bytes.
    for (size_t i = 0; i < segments; ++i) size += p[27 + i];
    return size <= n ? size : 0;
}

void readOgg(std::ifstream& in, uint64_t fileSize, AudioClipInfo& info) {
    const std::string& path = info.path;
    // Large enough for the biggest possible first page, 27 + 255 + 255 * 255 = 65307 bytes; a
    // smaller file is read whole.
    std::vector<unsigned char> head(static_cast<size_t>(std::min<uint64_t>(fileSize, 65536 + 282)));
    if (!readAt(in, 0, head.data(), head.size())) {
        info.error = path + ": cannot read the Ogg file";
        return;
    }
    const size_t firstPage = oggPageSize(head.data(), head.size());
    if (firstPage == 0) {
        info.error = path + ": the first Ogg page is damaged";
        return;
    }
    // The page's data starts after the fixed header and the segment table.
    const unsigned char* packet = head.data() + 27 + head[26];
    const size_t packetSize = firstPage - (27 + head[26]);
    uint32_t rate = 0;
    uint64_t preSkip = 0;
    // The size is tested first because the rate is read from bytes 12 to 15.
    if (packetSize >= 16 && packet[0] == 1 && std::memcmp(packet + 1, "vorbis", 6) == 0) {
        info.format = AudioClipInfo::Format::OggVorbis;
        info.channels = packet[11];
        rate = le32(packet + 12);
    } else if (packetSize >= 19 && std::memcmp(packet, "OpusHead", 8) == 0) {
        info.format = AudioClipInfo::Format::OggOpus;
        info.channels = packet[9];
        preSkip = le16(packet + 10);
        rate = 48000;  // Opus granule positions always count 48 kHz samples
    } else {
        info.error = path + ": the Ogg stream is neither Vorbis nor Opus";
        return;
    }
    if (rate == 0 || info.channels == 0) {
        info.error = path + ": the Ogg identification header gives " + std::to_string(rate) +
                     " Hz, " + std::to_string(info.channels) + " channels";
        return;
    }
    info.sampleRate = static_cast<int>(rate);

    // The last complete page carries the total sample count. Pages are at most 65307
    // bytes, so the tail of the file always holds the last one.
    const uint64_t tailSize = std::min<uint64_t>(fileSize, 65536 + 282);
    std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
    if (!readAt(in, fileSize - tailSize, tail.data(), tail.size())) {
        info.error = path + ": cannot read the end of the Ogg file";
        return;
    }
    // Searches backwards, so the first hit is the last whole page. The condition lowers i before
    // the body runs: a 30-byte tail starts i at 4 and first looks at 3, the last spot where 27
    // bytes fit. A tail under 27 bytes skips the loop.
    for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
        // A page cut off by the end of the file counts as size 0, so the length then comes from an
        // earlier whole page.
        if (tail[i] != 'O' || oggPageSize(tail.data() + i, tail.size() - i) == 0) continue;
        const uint64_t granule = le64(tail.data() + i + 6);
        if (granule == ~0ull) continue;  // no packet ends on this page
        // Opus counts lead-in samples that are not played: granule 48312 with a pre-skip of 312
        // leaves 48000 samples, one second. The comparison keeps the unsigned subtraction from
        // wrapping; for Vorbis the pre-skip stays 0.
        const uint64_t samples = granule > preSkip ? granule - preSkip : 0;
        info.durationMicros = framesToMicros(samples, rate);
        return;
    }
    info.error = path + ": no complete Ogg page at the end of the file (truncated?)";
}

}  // namespace

AudioClipInfo readAudioClipInfo(const std::string& path) {
    AudioClipInfo info;
    info.path = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        info.error = path + ": cannot open the sound file";
        return info;
    }
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    // A failed tellg gives -1, which becomes size 0 and is reported below as too short.
    const uint64_t fileSize = end < 0 ? 0 : static_cast<uint64_t>(end);
    unsigned char magic[4] = {0, 0, 0, 0};
    if (fileSize < 12 || !readAt(in, 0, magic, 4)) {
        info.error =
            path + ": the sound file is too short (" + std::to_string(fileSize) + " bytes)";
        return info;
    }
    if (std::memcmp(magic, "RIFF", 4) == 0)
        readWav(in, fileSize, info);
    else if (std::memcmp(magic, "OggS", 4) == 0)
        readOgg(in, fileSize, info);
    else
        info.error = path + ": not a WAV or Ogg file";
    return info;
}

}  // namespace hop
