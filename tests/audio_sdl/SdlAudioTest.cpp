// The SDL2_mixer backend on SDL's dummy audio driver (ctest sets SDL_AUDIODRIVER=dummy): real
// decoding and mixing, no sound card. Fixture sounds (WAV, MP3 via LAME) are written by the tests.

#include <gtest/gtest.h>
#include <lame/lame.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/AssetFiles.h"
#include "engine/base/AssetPaths.h"
#include "engine/base/Log.h"

namespace {

using engine::audio::sdl::SdlAudioBackend;

// Builds WAV and MP3 sounds in memory, writes them to a folder of their own and plays them by file
// name through a real backend. SetUp collects log lines and makes that folder the sole asset
// folder; each test then opens the backend itself and compares handles, counts, volumes and log
// text. The log sink, the asset folders and an installed asset source are shared by the whole
// process, so whatever a test or SetUp replaces has to be put back before the next test.
std::vector<std::int16_t> tone(int sampleRate, double seconds) {
    std::vector<std::int16_t> samples(std::size_t(sampleRate * seconds));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // i / sampleRate is the time in seconds, so the sine runs at 440 Hz whatever the rate; the
        // peak of 8000 stays well inside the 16-bit limit of 32767.
        samples[i] = std::int16_t(8000.0 * std::sin(2.0 * 3.14159265 * 440.0 * double(i) / sampleRate));
    }
    return samples;
}

void put32(std::string& out, std::uint32_t v) {
    // Lowest byte first, as RIFF wants on any host: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
void put16(std::string& out, std::uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}

// A 44-byte header followed by the samples: 0.2 s at 22050 Hz is 4410 samples, so 8820 data bytes.
std::string wavBytes() {
    std::vector<std::int16_t> samples = tone(22050, 0.2);
    std::uint32_t dataSize = std::uint32_t(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out the tag and the size field itself: 36 + 8820 = 8856 for a file of
    // 8864 bytes.
    put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, 22050);
    // Bytes per second: one channel of two bytes per sample gives 44100.
    put32(out, 22050 * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataSize);
    out.append(reinterpret_cast<const char*>(samples.data()), dataSize);
    return out;
}

std::string mp3Bytes() {
    std::vector<std::int16_t> samples = tone(44100, 0.5);
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, 44100);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    // The settings above take effect here, so they must come before this call, and encoding after
    // it.
    EXPECT_EQ(lame_init_params(lame), 0);
    // LAME's worst case of 1.25 bytes per sample plus 7200: 22050 samples give 27562 + 7200 =
    // 34762 bytes.
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200);
    // With one input channel the right buffer is not used, so the same samples can stand in for
    // both.
    int written = lame_encode_buffer(lame, samples.data(), samples.data(), int(samples.size()), mp3.data(),
                                     int(mp3.size()));
    EXPECT_GE(written, 0);
    // LAME holds back samples until a frame is full; the flush writes that tail straight after the
    // bytes already encoded, and without it the sound would end short.
    written += lame_encode_flush(lame, mp3.data() + written, int(mp3.size()) - written);
    lame_close(lame);
    return std::string(reinterpret_cast<const char*>(mp3.data()), std::size_t(written));
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("lagunella-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        savedFolders = engine::AssetPaths::folders();
        engine::AssetPaths::set({folder.string()});
    }
    // The backend closes first, while its sink and its files still exist; the shared settings are
    // restored next and the folder goes last.
    void TearDown() override {
        backend.close();
        engine::setLogSink(nullptr);
        engine::AssetPaths::set(savedFolders);
        std::filesystem::remove_all(folder);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        std::string path = (folder / name).string();
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a test plays it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    SdlAudioBackend backend;
    std::vector<std::string> log;
    std::filesystem::path folder;
    std::vector<std::string> savedFolders;
};

TEST_F(SdlAudioTest, EffectsPlayLoopAndStopFromOneDecodedCopy) {
    ASSERT_TRUE(backend.open()) << (log.empty() ? "" : log[0]);
    write("Button.wav", wavBytes());
    // Both plays loop, so neither can run out before the count of playing effects below.
    int first = backend.playEffect("Button.wav", true, 1.0f, -0.5f, 0.8f);
    int second = backend.playEffect("Button.wav", true, 1.0f, 0.5f, 1.0f);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(backend.cachedEffects(), 1);
    EXPECT_EQ(backend.playingEffects(), 2) << "looping effects keep sounding";
    backend.stopAllEffects();
    EXPECT_EQ(backend.playingEffects(), 0);
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SdlAudioTest, Mp3MusicLoopsPausesResumesAndKeepsItsVolume) {
    ASSERT_TRUE(backend.open());
    write("BG.mp3", mp3Bytes());
    // Set before any music plays, so the check below also shows that starting a track keeps the
    // volume.
    backend.setMusicVolume(0.5f);
    backend.playMusic("BG.mp3", true);
    ASSERT_TRUE(log.empty()) << log.front();
    EXPECT_TRUE(backend.isMusicPlaying());
    // The mixer counts volume in 128 steps: 0.5 becomes step 64, which reads back as exactly 0.5.
    EXPECT_FLOAT_EQ(backend.mixerMusicVolume(), 64.0f / 128.0f);
    backend.pauseMusic();
    EXPECT_TRUE(backend.isMusicPaused());
    backend.resumeMusic();
    EXPECT_FALSE(backend.isMusicPaused());
    backend.setMusicVolume(0.0f);
    EXPECT_TRUE(backend.isMusicPlaying()) << "silenced by volume, still running";
    EXPECT_FLOAT_EQ(backend.mixerMusicVolume(), 0.0f);
}

TEST_F(SdlAudioTest, Mp3EffectsDecode) {
    ASSERT_TRUE(backend.open());
    write("Dress.mp3", mp3Bytes());
    EXPECT_GT(backend.playEffect("Dress.mp3", false, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SdlAudioTest, MissingOrUndecodableSoundsLogOneLineEachAndStaySilent) {
    ASSERT_TRUE(backend.open());
    write("Broken.mp3", std::string(3000, 'x'));
    // Three rounds of three bad sounds make nine calls, yet only the first failure of each name
    // may log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(backend.playEffect("Gone.mp3", false, 1.0f, 0.0f, 1.0f), 0);
        EXPECT_EQ(backend.playEffect("Broken.mp3", false, 1.0f, 0.0f, 1.0f), 0);
        backend.playMusic("GoneMusic.mp3", true);
    }
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "Gone.mp3: no such sound");
    // rfind from position 0 is a prefix test; the rest of the line is left open.
    EXPECT_EQ(log[1].rfind("Broken.mp3: cannot decode sound", 0), 0u) << log[1];
    EXPECT_EQ(log[2], "GoneMusic.mp3: no such sound");
    EXPECT_EQ(backend.playingEffects(), 0);
    EXPECT_FALSE(backend.isMusicPlaying());
}

TEST_F(SdlAudioTest, SoundsComeThroughTheInstalledAssetSourceNotFromFolders) {
    // A package that holds its files elsewhere: nothing of it is in the search path's folder.
    struct Package : engine::AssetSource {
        std::string wav = wavBytes(), mp3 = mp3Bytes();
        // Points into the package's own strings, or is null for an unknown name; exists and read
        // both rely on it.
        const std::string* file(const std::string& name) const {
            return name == "Tap.wav" ? &wav : name == "Theme.mp3" ? &mp3 : nullptr;
        }
        bool exists(const std::string& name) const override { return file(name) != nullptr; }
        bool read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                  std::size_t) const override {
            // Cleared before the lookup, so a failed read leaves no old bytes with the caller.
            bytes.clear();
            const std::string* found = file(name);
            if (!found) {
                fault = "not found";
                return false;
            }
            bytes.assign(found->begin(), found->end());
            return true;
        }
    };
    ASSERT_TRUE(backend.open());
    engine::AssetFiles::install(std::make_unique<Package>());
    EXPECT_GT(backend.playEffect("Tap.wav", false, 1.0f, 0.0f, 1.0f), 0);
    backend.playMusic("Theme.mp3", true);
    EXPECT_TRUE(backend.isMusicPlaying());
    EXPECT_EQ(backend.playEffect("Absent.wav", false, 1.0f, 0.0f, 1.0f), 0);
    // Takes the package out again, as the installed source would otherwise serve the following
    // tests too.
    engine::AssetFiles::install(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Absent.wav: no such sound"}));
}

TEST_F(SdlAudioTest, AnotherPitchIsLoggedOnceAndPlaysAtOne) {
    ASSERT_TRUE(backend.open());
    write("Shower.wav", wavBytes());
    // Pitches 1.5 and 0.5 both still return a handle, and the single log line names the first one
    // only.
    EXPECT_GT(backend.playEffect("Shower.wav", true, 1.5f, 0.0f, 1.0f), 0);
    EXPECT_GT(backend.playEffect("Shower.wav", true, 0.5f, 0.0f, 1.0f), 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "sdl audio: pitch 1.50 is not supported; effects play at pitch 1.0");
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingIsSilentAndNothingFails) {
    // Copied into a string because setenv may overwrite what getenv points to; unset and empty are
    // treated alike.
    std::string saved = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "lagunella_no_such_driver", 1);
    bool opened = backend.open();
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    // The checks wait until the variable is restored, since a failing ASSERT returns from the test
    // at once.
    EXPECT_FALSE(opened);
    EXPECT_FALSE(backend.isOpen());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("sdl audio: no audio", 0), 0u) << log[0];
    // The file exists, so the silence below comes from the missing device and not from a missing
    // sound.
    write("Button.wav", wavBytes());
    backend.playMusic("Button.wav", true);
    backend.setMusicVolume(0.3f);
    backend.pauseMusic();
    backend.resumeMusic();
    EXPECT_EQ(backend.playEffect("Button.wav", false, 1.0f, 0.0f, 1.0f), 0);
    backend.stopAllEffects();
    EXPECT_FALSE(backend.isMusicPlaying());
    EXPECT_EQ(log.size(), 1u) << "silence is not an error per call";
}

}  // namespace
