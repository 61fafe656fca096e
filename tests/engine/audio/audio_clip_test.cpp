// Audio clips: WAV reading and sample access.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "tests/support/headless.h"
#include "tests/support/test_files.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>

namespace engine {
namespace {

using AudioClipTest = lanesplit::testing::HeadlessTest;

// WAV numbers are little-endian, so the low byte goes first: 0x4000 is written as 00 40. Bits
// above the sixteenth are dropped by the casts.
void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The low half goes first, which together with Put16 gives four bytes in little-endian order.
void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Copies exactly four characters and no terminator, so the tag must have at least four; "fmt "
// needs its trailing space for that.
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// What MakeWav writes into the header. The defaults describe 16-bit mono PCM, so a case names just
// the fields it changes. Designated initialisers must follow the declaration order, so moving a
// field here can stop the cases below from compiling.
struct WavLayout {
    uint16_t format = 1; // 1 PCM, 3 float, 0xFFFE extensible
    uint16_t channels = 1;
    uint16_t bits = 16;
    uint32_t rate = 48000;
    uint16_t subFormat = 1; // extensible only
    bool extraChunk = false;
};

// Builds a whole WAV file in memory from the inside out: the fmt block first, then the body that
// wraps it and the samples, then the RIFF header. Each size field can so be taken from a finished
// vector. The data bytes are written as given and are not checked against the layout, which lets
// tests make files that must be refused.
std::vector<uint8_t> MakeWav(const WavLayout& layout, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> fmt;
    Put16(fmt, layout.format);
    Put16(fmt, layout.channels);
    Put32(fmt, layout.rate);
    // Bytes per second, then bytes per frame. The default layout gives 48000 × 1 × 16 / 8 = 96000
    // and 2.
    Put32(fmt, layout.rate * layout.channels * layout.bits / 8);
    Put16(fmt, static_cast<uint16_t>(layout.channels * layout.bits / 8));
    Put16(fmt, layout.bits);
    // The extensible header adds 22 bytes: the valid bits, a channel mask and a 16-byte sub-format
    // identifier. The real encoding is in the first two bytes of that identifier; the other 14
    // stay zero here.
    if (layout.format == 0xFFFE) {
        Put16(fmt, 22);
        Put16(fmt, layout.bits);
        Put32(fmt, 0);
        Put16(fmt, layout.subFormat);
        fmt.insert(fmt.end(), 14, 0);
    }
    std::vector<uint8_t> body;
    PutTag(body, "WAVE");
    PutTag(body, "fmt ");
    Put32(body, static_cast<uint32_t>(fmt.size()));
    body.insert(body.end(), fmt.begin(), fmt.end());
    // The chunk stands between the format and the samples, so a reader has to step over it to find
    // the data. It declares 3 bytes but takes 4, and a reader that skipped just 3 would look for
    // the next tag one byte too early.
    if (layout.extraChunk) {
        PutTag(body, "LIST");
        Put32(body, 3); // odd size: padded
        body.insert(body.end(), {'a', 'b', 'c', 0});
    }
    PutTag(body, "data");
    Put32(body, static_cast<uint32_t>(data.size()));
    body.insert(body.end(), data.begin(), data.end());
    std::vector<uint8_t> file;
    PutTag(file, "RIFF");
    // The RIFF size counts everything after this field, including the "WAVE" tag, which is why
    // that tag is part of the body.
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<uint8_t> FloatBytes(std::initializer_list<float> values)
{
    std::vector<uint8_t> out;
    for (float value : values) {
        uint32_t bits = 0;
        // Copying the bytes gets the bit pattern of the float without the undefined behaviour of a
        // pointer cast.
        std::memcpy(&bits, &value, sizeof(bits));
        Put32(out, bits);
    }
    return out;
}

// Returns a copy of the clip's samples, interleaved by channel, so that tests can compare them in
// one go.
std::vector<float> AllSamples(const AudioClip& clip)
{
    return clip.sampleData().data;
}

TEST_F(AudioClipTest, ReadsEveryUncompressedWavEncoding)
{
    // The values are picked so that they convert without rounding, which allows an exact
    // comparison. 8-bit samples are unsigned around 128: (192 - 128) / 128 = 0.5 and 0 gives -1.
    // The wider integers are signed, so in 16 bits 0x4000 / 32768 = 0.5, 0x8000 is -1 and 0xC000
    // is -0.5.
    const struct {
        const char* label;
        WavLayout layout;
        std::vector<uint8_t> data;
        std::vector<float> expected;
    } cases[] = {
        {"8-bit", {.bits = 8}, {128, 192, 0}, {0.0f, 0.5f, -1.0f}},
        {"16-bit", {.bits = 16}, {0, 0, 0x00, 0x40, 0x00, 0x80}, {0.0f, 0.5f, -1.0f}},
        {"24-bit", {.bits = 24}, {0, 0, 0, 0, 0, 0x40, 0, 0, 0x80}, {0.0f, 0.5f, -1.0f}},
        {"32-bit", {.bits = 32}, {0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0x80}, {0.0f, 0.5f, -1.0f}},
        {"float", {.format = 3, .bits = 32}, FloatBytes({0.25f, -0.75f}), {0.25f, -0.75f}},
        {"extensible", {.format = 0xFFFE, .bits = 16}, {0x00, 0x40}, {0.5f}},
        {"extra chunk", {.bits = 16, .extraChunk = true}, {0x00, 0xC0}, {-0.5f}},
    };
    for (const auto& c : cases) {
        const auto clip = AudioClip::FromWav("hit", MakeWav(c.layout, c.data));
        ASSERT_NE(clip, nullptr) << c.label;
        EXPECT_EQ(AllSamples(*clip), c.expected) << c.label;
        EXPECT_EQ(clip->channels(), 1) << c.label;
        EXPECT_EQ(clip->frequency(), 48000) << c.label;
    }

    const auto stereo = AudioClip::FromWav(
        "pan", MakeWav({.channels = 2, .bits = 16, .rate = 22050}, {0x00, 0x40, 0x00, 0xC0, 0, 0, 0, 0}));
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->channels(), 2);
    // samples() counts frames and not single values: 8 bytes at 2 bytes × 2 channels are 2 frames.
    // The length follows from that count, while the sample data holds all four values, left before
    // right.
    EXPECT_EQ(stereo->samples(), 2);
    EXPECT_FLOAT_EQ(stereo->length(), 2.0f / 22050.0f);
    EXPECT_EQ(AllSamples(*stereo), (std::vector<float>{0.5f, -0.5f, 0.0f, 0.0f}));
}

TEST_F(AudioClipTest, RefusesWhatItCannotRead)
{
    const struct {
        const char* label;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", std::vector<uint8_t>(64, 'x')},
        {"compressed", MakeWav({.format = 2, .bits = 4}, {1, 2, 3, 4})},
        {"three channels", MakeWav({.channels = 3, .bits = 16}, {0, 0, 0, 0, 0, 0})},
        {"12-bit", MakeWav({.bits = 12}, {0, 0})},
    };
    for (const auto& c : cases) {
        // Clearing the log ties the message checked below to this case and not to an earlier one.
        log().Clear();
        EXPECT_EQ(AudioClip::FromWav("bad", c.bytes), nullptr) << c.label;
        EXPECT_TRUE(log().Contains("AudioClip bad: not a readable WAV file")) << c.label;
    }
    // With no samples the header of the data chunk is the last 8 bytes of the file, so cutting
    // them leaves a valid format with nothing to play.
    std::vector<uint8_t> noData = MakeWav({}, {});
    noData.resize(noData.size() - 8); // drop the data chunk's header
    EXPECT_EQ(AudioClip::FromWav("bad", noData), nullptr);

    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/engine.wav"), nullptr);
    EXPECT_TRUE(log().Contains("cannot open /nonexistent/engine.wav"));
    // Create keeps the same limits as the reader: three channels are refused, and so is a sample
    // rate of 0, by which the length could not be computed.
    EXPECT_EQ(AudioClip::Create("wide", 10, 3, 48000), nullptr);
    EXPECT_EQ(AudioClip::Create("still", 10, 1, 0), nullptr);
}

TEST_F(AudioClipTest, LoadsAFileNamedAfterItsStem)
{
    // The default layout is 16-bit mono, so these four bytes are two frames.
    const std::vector<uint8_t> bytes = MakeWav({}, {0x00, 0x40, 0x00, 0x40});
    const lanesplit::testing::TestFolder folder("clips");
    const auto path = folder.Write("lanesplit-clip-test-horn.wav",
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const auto clip = AudioClip::LoadWav(path.string());
    ASSERT_NE(clip, nullptr);
    // The clip takes the file name without its folder and extension.
    EXPECT_EQ(clip->name(), "lanesplit-clip-test-horn");
    EXPECT_EQ(clip->samples(), 2);
}

TEST_F(AudioClipTest, GetAndSetDataStayWithinTheClip)
{
    // Four frames of two channels make eight values, all zero at first. Offsets in SetData and
    // GetData count frames.
    const auto clip = AudioClip::Create("buffer", 4, 2, 48000);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 48000.0f);
    // Four values are two stereo frames. At offset 2 they fill frames 2 and 3, the last ones; at
    // offset 3 they would need a frame 4 that is not there.
    const float frames[] = {0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_TRUE(clip->SetData(frames, 2));
    EXPECT_FALSE(clip->SetData(frames, 3)); // past the end
    EXPECT_FALSE(clip->SetData(std::span<const float>(frames, 3), 0)); // not whole frames
    float out[4] = {};
    // Frame 3 is the second frame written above, so it holds 0.3 and 0.4.
    EXPECT_TRUE(clip->GetData(std::span<float>(out, 2), 3));
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    EXPECT_FLOAT_EQ(out[1], 0.4f);
    EXPECT_FALSE(clip->GetData(out, -1));
    // Frames 0 and 1 are still zero: the write of one and a half frames at offset 0 was refused as
    // a whole and not cut short.
    EXPECT_EQ(AllSamples(*clip), (std::vector<float>{0, 0, 0, 0, 0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(AudioClipTest, AClipFromTheResourceRegistryCanBeHeldByASource)
{
    Resources::RegisterAsset("Sounds/horn", [] { return AudioClip::Create("horn", 480, 1, 48000); });
    AudioClip* clip = Resources::Load<AudioClip>("Sounds/horn");
    ASSERT_NE(clip, nullptr);
    auto* source = GameObject::Create("Horn")->AddComponent<AudioSource>();
    // Load hands out a plain pointer, while the source wants shared ownership. shared_from_this
    // joins the ownership that already exists; building a new shared_ptr from the pointer would
    // delete the clip twice.
    source->SetClip(clip->shared_from_this());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip().get(), clip);
}

} // namespace
} // namespace engine
