/*
 * Checks the WAV parser on small files built in memory, on the sound files in the assets folder,
 * and on inputs it must refuse. Wav assembles a RIFF file from fields written by Word and computes
 * the RIFF and data sizes from the contents.
 */
#include "engine/web/WavClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/platform/AtomicFile.h"

namespace {

// Lowest byte first, as RIFF stores numbers: Word(22050, 4) gives 22 56 00 00 in hex. Bits above
// the requested width are dropped.
std::string Word(std::uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) {
        text += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return text;
}

// A WAV file of the given format whose data chunk holds `samples`; `extra` goes between the chunks.
std::string Wav(int format, int channels, int bits, const std::string& samples,
                const std::string& extra = {}) {
    // 16 is the size of the fields after it: 2 + 2 + 4 + 4 + 2 + 2. The byte rate and block size
    // stay at their mono 16-bit values whatever the arguments.
    const std::string fmt = "fmt " + Word(16, 4) + Word(static_cast<std::uint32_t>(format), 2) +
                            Word(static_cast<std::uint32_t>(channels), 2) + Word(22050, 4) + Word(44100, 4) +
                            Word(2, 2) + Word(static_cast<std::uint32_t>(bits), 2);
    const std::string data = "data" + Word(static_cast<std::uint32_t>(samples.size()), 4) + samples;
    const std::string body = "WAVE" + fmt + extra + data;
    return "RIFF" + Word(static_cast<std::uint32_t>(body.size()), 4) + body;
}

TEST(WavClipTest, ReadsThePcmSamplesAndTheirFormat) {
    // The LIST chunk declares 3 bytes, and RIFF pads odd chunks to an even length, so the parser
    // must step over the extra zero to find the data chunk.
    const auto clip =
        engine::WavClip::Parse(Wav(1, 2, 16, "abcd", "LIST" + Word(3, 4) + "xyz" + '\0'), "x.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->bitsPerSample, 16);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->samples, "abcd");
}

TEST(WavClipTest, ReadsEveryClipOfTheGame) {
    for (const char* name : {"button", "music", "win", "hammer"}) {
        const std::string path = std::string(TWINPAWS_ASSETS) + "/sounds/" + name + ".wav";
        const auto bytes = engine::AtomicFile::Read(path, 64u << 20);
        ASSERT_TRUE(bytes) << path;
        const auto clip = engine::WavClip::Parse(*bytes, path);
        ASSERT_TRUE(clip) << path;
        EXPECT_FALSE(clip->samples.empty()) << path;
    }
}

TEST(WavClipTest, RefusesWhatOpenAlCannotPlay) {
    // The headers take 12 + 24 + 8 = 44 bytes, so 48 leave 4 of the 6 sample bytes declared.
    const std::string cut = Wav(1, 1, 16, "abcdef").substr(0, 48);
    for (const std::string& bytes : {std::string("RIFF"), std::string(64, 'x'), Wav(3, 1, 32, "abcd"),
                                     Wav(1, 6, 16, "abcd"), Wav(1, 1, 24, "abc"), cut}) {
        EXPECT_FALSE(engine::WavClip::Parse(bytes, "bad.wav"));
    }
}

}  // namespace
