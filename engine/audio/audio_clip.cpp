/*
 * Builds clips from silence, from interleaved floats or from WAV bytes, and copies samples in and
 * out of them. Whatever the source, a clip ends up with one shared block of interleaved floats
 * plus its channel count, rate and frame count. LoadWav only reads the file and hands its bytes to
 * FromWav, which walks the chunks, checks the format and then decodes sample by sample. Failures
 * to build a clip log an error and return null, while GetData and SetData just return false.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Assembles little-endian bytes by hand, so the result doesn't depend on the host's byte order or
// on alignment: 0x44 0xAC gives 0xAC44, which is 44100.
uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8)
        | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool ValidFormat(int32_t channels, int32_t frequency)
{
    return (channels == 1 || channels == 2) && frequency > 0;
}

// One sample of the given encoding, in [-1, 1].
float DecodeSample(const uint8_t* p, int bits, bool isFloat)
{
    if (isFloat) {
        float value = 0.0f;
        // The bytes may be unaligned, so they are copied rather than read through a float pointer.
        // Float samples are not clamped.
        std::memcpy(&value, p, sizeof(value));
        return value;
    }
    switch (bits) {
    case 8:
        // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 192 becomes 0.5.
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<int16_t>(ReadU16(p))) / 32768.0f;
    case 24: {
        // The three bytes go into the top of the word so that the shift back down by 8 extends the
        // sign: FF FF FF becomes 0xFFFFFF00, then -1.
        int32_t value = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8
            | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 24);
        return static_cast<float>(value >> 8) / 8388608.0f;
    }
    default:
        // Reached for 32-bit integers, as FromWav rejects other sizes before decoding.
        return static_cast<float>(static_cast<double>(static_cast<int32_t>(ReadU32(p))) / 2147483648.0);
    }
}

} // namespace

// Starts silent. The channel count and rate are not checked here, so callers validate them first,
// as the factory functions do.
AudioClip::AudioClip(std::string name, int64_t frames, int32_t channels, int32_t frequency)
    : Object(std::move(name))
    , samples_(std::make_shared<ClipSamples>())
{
    samples_->channels = channels;
    samples_->frequency = frequency;
    samples_->frames = std::max<int64_t>(frames, 0);
    samples_->data.assign(static_cast<size_t>(samples_->frames * channels), 0.0f);
}

std::shared_ptr<AudioClip> AudioClip::Create(
    std::string name, int64_t frames, int32_t channels, int32_t frequency)
{
    if (!ValidFormat(channels, frequency) || frames < 0) {
        Debug::LogError("AudioClip " + name + ": a clip needs 1 or 2 channels, a positive frequency and "
            + "a length of 0 or more frames");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), frames, channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(
    std::string name, std::vector<float> interleaved, int32_t channels, int32_t frequency)
{
    if (!ValidFormat(channels, frequency)) {
        return Create(std::move(name), 0, channels, frequency); // logs the error
    }
    // Drops an incomplete last frame: 5 values in stereo become 4, which is 2 frames.
    interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
    // Created with no frames because the caller's buffer is moved in below, which avoids filling a
    // block of zeros first.
    auto clip = std::make_shared<AudioClip>(std::move(name), 0, channels, frequency);
    clip->samples_->frames = static_cast<int64_t>(interleaved.size()) / channels;
    clip->samples_->data = std::move(interleaved);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::LogError("AudioClip: cannot open " + path);
        return nullptr;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The clip is named after the file without folder or extension, so "sounds/horn.wav" gives
    // "horn".
    return FromWav(std::filesystem::path(path).stem().string(), bytes);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes)
{
    auto fail = [&name](const char* why) -> std::shared_ptr<AudioClip> {
        Debug::LogError("AudioClip " + name + ": not a readable WAV file (" + why + ")");
        return nullptr;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0
        || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("no RIFF/WAVE header");
    }
    bool haveFormat = false;
    bool isFloat = false;
    int channels = 0;
    int bits = 0;
    uint32_t frequency = 0;
    size_t blockAlign = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // Each chunk has an 8-byte header, a four-letter id and a size, followed by its body. Chunks
    // with other ids are skipped, and the first one starts after the 12-byte RIFF header.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = ReadU32(chunk + 4);
        // A chunk may claim more bytes than the file holds; the clamp keeps reads inside the
        // buffer, so a truncated data chunk still yields the frames that are present.
        const size_t available = std::min(size, bytes.size() - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) {
                return fail("short format chunk");
            }
            uint16_t format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            frequency = ReadU32(chunk + 12);
            blockAlign = ReadU16(chunk + 20);
            bits = ReadU16(chunk + 22);
            if (format == 0xFFFE) { // extensible: the sub-format's first two bytes give the encoding
                // The sub-format sits at body offset 24, so its two bytes need a body of at least
                // 26.
                if (available < 26) {
                    return fail("short extensible format chunk");
                }
                format = ReadU16(chunk + 32);
            }
            if (format != 1 && format != 3) {
                return fail("compressed data");
            }
            isFloat = format == 3;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = available;
        }
        // Chunks are padded to an even length and the pad byte is not counted in the size: a size
        // of 5 advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    // Checked after the walk, so the format and data chunks may come in either order.
    if (!haveFormat || data == nullptr) {
        return fail("no format or data chunk");
    }
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        return fail("unsupported sample size");
    }
    // A rate too large for int32_t turns negative in the cast and fails ValidFormat. Requiring the
    // exact block size also rules out zero, which the division below relies on.
    if (!ValidFormat(channels, static_cast<int32_t>(frequency)) || frequency > 1'000'000
        || blockAlign != static_cast<size_t>(channels * bits / 8)) {
        return fail("unsupported channel layout or rate");
    }
    // Rounds down, so trailing bytes short of a whole frame are ignored: 1003 bytes at 4 per frame
    // give 250 frames.
    const int64_t frames = static_cast<int64_t>(dataSize / blockAlign);
    // The name is moved away here, after the last use of fail, which refers to it.
    auto clip
        = std::make_shared<AudioClip>(std::move(name), frames, channels, static_cast<int32_t>(frequency));
    std::vector<float>& out = clip->samples_->data;
    const size_t bytesPerSample = static_cast<size_t>(bits / 8);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = DecodeSample(data + i * bytesPerSample, bits, isFloat);
    }
    return clip;
}

float AudioClip::length() const
{
    // Divides in double, so long clips lose precision only in the final conversion to float: 66150
    // frames at 44100 Hz give 1.5 seconds.
    return static_cast<float>(static_cast<double>(samples_->frames) / samples_->frequency);
}

bool AudioClip::GetData(std::span<float> out, int64_t offsetFrames) const
{
    const size_t channels = static_cast<size_t>(samples_->channels);
    // The offset counts frames but the span counts samples. In a stereo clip of 100 frames, offset
    // 98 leaves room for 4 samples (196 + 4 = 200), and asking for 6 copies nothing and returns
    // false.
    if (offsetFrames < 0 || out.size() % channels != 0
        || static_cast<size_t>(offsetFrames) * channels + out.size() > samples_->data.size()) {
        return false;
    }
    std::copy_n(samples_->data.begin() + static_cast<std::ptrdiff_t>(offsetFrames * samples_->channels),
        out.size(), out.begin());
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int64_t offsetFrames)
{
    const size_t channels = static_cast<size_t>(samples_->channels);
    if (offsetFrames < 0 || data.size() % channels != 0
        || static_cast<size_t>(offsetFrames) * channels + data.size() > samples_->data.size()) {
        return false;
    }
    // The mixer may be reading the current block: write into a copy when anyone else holds it.
    if (samples_.use_count() > 1) {
        // Other holders keep the old block with its old samples; this clip uses the copy from here
        // on.
        samples_ = std::make_shared<ClipSamples>(*samples_);
    }
    std::copy(data.begin(), data.end(),
        samples_->data.begin() + static_cast<std::ptrdiff_t>(offsetFrames * samples_->channels));
    return true;
}

} // namespace engine
