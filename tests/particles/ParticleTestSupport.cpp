/*
 * Builds particle files in memory and runs tests against a folder that holds them. Entries turn
 * into plist text, while a picture goes from pixels to PNG bytes, is compressed, then becomes
 * base64 inside a string entry that writeAsset can save. The fixture redirects the log and the
 * search path for the length of a test. Its teardown ends the director and drains the autorelease
 * pool before it compares the object count with the one taken first in the setup.
 */
#include "ParticleTestSupport.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include "engine/base/AssetPaths.h"
#include "engine/base/FileFaults.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleLoader.h"
#include "engine/platform/headless/PngWriter.h"

namespace particle_test {

using namespace engine;

std::string plist(const std::vector<PlistEntry>& entries) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // Nothing is escaped or merged: a value must already be a valid element, and a key given twice
    // appears twice, in the order of the entries.
    for (const PlistEntry& entry : entries) text += "  <key>" + entry.first + "</key>" + entry.second + "\n";
    return text + "</dict>\n</plist>\n";
}

// Default stream formatting keeps six significant digits and drops a trailing .0: 5.0 becomes 5
// and 0.1234567 becomes 0.123457.
std::string real(double value) {
    std::ostringstream out;
    out << "<real>" << value << "</real>";
    return out.str();
}

std::string integer(long value) {
    return "<integer>" + std::to_string(value) + "</integer>";
}

std::string string(const std::string& text) {
    return "<string>" + text + "</string>";
}

std::vector<PlistEntry> plainEmitter(int maxParticles, double lifespan) {
    return {
        {"emitterType", real(0)},       {"maxParticles", real(maxParticles)},
        {"duration", real(-1)},         {"particleLifespan", real(lifespan)},
        {"startParticleSize", real(8)}, {"finishParticleSize", real(8)},
        {"startColorRed", real(1)},     {"startColorGreen", real(0)},
        {"startColorBlue", real(0)},    {"startColorAlpha", real(1)},
        {"finishColorRed", real(1)},    {"finishColorGreen", real(0)},
        {"finishColorBlue", real(0)},   {"finishColorAlpha", real(1)},
    };
}

std::vector<std::uint8_t> pngBytes(int width, int height, Color4B color) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    return pngFromPixels(width, height, rgba);
}

// The PNG writer takes a path, so the picture makes a round trip through a temporary file. mkstemp
// creates the file and writes its unique name over the X's in pattern; only the name is needed, so
// the descriptor is closed at once.
std::vector<std::uint8_t> pngFromPixels(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lagunella-png-XXXXXX").string();
    int fd = mkstemp(pattern.data());
    EXPECT_GE(fd, 0);
    if (fd >= 0) close(fd);
    EXPECT_TRUE(engine::platform::headless::writePng(pattern, width, height, rgba));
    std::ifstream in(pattern, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(pattern);
    return bytes;
}

namespace {
// windowBits picks the wrapper as well as the window: 15 gives a zlib stream, 15 + 16 = 31 a gzip
// one. The whole input goes through in one call, so the buffer is sized by deflateBound beforehand
// and cut to total_out afterwards.
std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& bytes, int windowBits) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<std::uint8_t> out(deflateBound(&stream, uLong(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = uInt(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}
}  // namespace

std::vector<std::uint8_t> gzipped(const std::vector<std::uint8_t>& bytes) {
    return deflated(bytes, 15 + 16);
}

std::vector<std::uint8_t> zlibbed(const std::vector<std::uint8_t>& bytes) {
    return deflated(bytes, 15);
}

// Takes three bytes as 24 bits and writes four digits of 6 bits, with = for each missing byte. The
// single byte 0x4D gives the chunk 0x4D0000, digits 19 and 16, then two pads: TQ==.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned int chunk = unsigned(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= unsigned(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= unsigned(bytes[i + 2]);
        text += digits[(chunk >> 18) & 63];
        text += digits[(chunk >> 12) & 63];
        text += i + 1 < bytes.size() ? digits[(chunk >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
    }
    return text;
}

void ParticleTest::SetUp() {
    liveAtStart_ = Ref::liveObjects();
    // The sink captures this, so TearDown has to clear it before the fixture is destroyed.
    setLogSink([this](const std::string& line) { logLines.push_back(line); });
    engine::forgetFileFaults();
    engine::forgetParticleFiles();
    ASSERT_TRUE(temp_.made());
    previousFolders_ = AssetPaths::folders();
    AssetPaths::set({folder_});
}

void ParticleTest::TearDown() {
    Director::instance().end();
    AutoreleasePool::drain();
    AssetPaths::set(previousFolders_);
    setLogSink(nullptr);
    EXPECT_EQ(Ref::liveObjects(), liveAtStart_) << "engine objects outlived the test";
}

void ParticleTest::writeAsset(const std::string& name, const std::string& contents) {
    std::ofstream out(folder_ + "/" + name, std::ios::binary);
    out << contents;
    ASSERT_TRUE(out.good()) << name;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int ParticleTest::loggedLinesWith(const std::string& text) const {
    int count = 0;
    for (const std::string& line : logLines) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

}  // namespace particle_test
