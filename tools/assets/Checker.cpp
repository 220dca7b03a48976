/*
 * Runs each manifest entry through a check chosen by its file extension and gathers at most one
 * line per entry. checkPack reads the bytes and hands them to checkPicture or checkParticles,
 * while checkSound gets the path, because mpg123 opens the file itself. A check answers with an
 * empty string when it finds nothing, and checkPack puts the entry's name before any other answer.
 * checkParticles asks about textures only through a callback with an untyped context, here
 * textureOnDisk with the folder.
 */
#include "Checker.h"

#include <cairo.h>
#include <mpg123.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Recipes.h"

namespace assets {

namespace {

// False only if the file cannot be opened. An empty file gives true and empty bytes, which the
// checks then reject by content.
bool readFile(const std::string& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::stringstream text;
    text << file.rdbuf();
    bytes = text.str();
    return true;
}

bool endsWith(const std::string& text, const char* suffix) {
    size_t n = std::strlen(suffix);
    // The size test comes first because text.size() - n is unsigned and would wrap for a text
    // shorter than the suffix.
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

struct PngReader {
    const std::string* bytes;
    size_t offset;
};

// Feeds cairo from memory. A request past the end is refused whole instead of being partly filled,
// so a truncated picture ends as an error status on the surface.
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->offset + length > reader->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes->data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// context must point to a std::string holding the folder; the cast cannot check that.
bool textureOnDisk(const std::string& name, void* context) {
    return std::filesystem::is_regular_file(*static_cast<const std::string*>(context) + "/" + name);
}

}  // namespace

// An expected width or height of 0 or less turns the size comparison off and leaves only the
// decoding test.
std::string checkPicture(const std::string& bytes, int expectedWidth, int expectedHeight) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 8 || bytes.compare(0, 8, signature, 8) != 0) return "not a PNG file";
    PngReader reader{&bytes, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPng, &reader);
    std::string problem;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        problem = std::string("not a decodable PNG (") +
                  cairo_status_to_string(cairo_surface_status(surface)) + ")";
    } else if (expectedWidth > 0 && expectedHeight > 0) {
        int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        // Exactly double or half still passes: with 100 expected, 50 to 200 are accepted, 49 and
        // 201 are not. Multiplying both ways avoids the rounding of an integer division.
        auto off = [](int actual, int expected) { return actual > 2 * expected || 2 * actual < expected; };
        if (off(w, expectedWidth) || off(h, expectedHeight))
            problem = "picture is " + std::to_string(w) + "x" + std::to_string(h) + ", expected about " +
                      std::to_string(expectedWidth) + "x" + std::to_string(expectedHeight) +
                      " (more than twice off: a wrong export?)";
    }
    // cairo returns a surface object even when decoding failed, so it is released on both paths,
    // after its status has been read.
    cairo_surface_destroy(surface);
    return problem;
}

// Keeps the first channel of each frame and drops the others. On failure samples may hold what was
// decoded so far, and rate is set only once the format is known.
bool decodeMp3(const std::string& path, std::vector<float>& samples, int& rate, std::string& error) {
    samples.clear();
    int status = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &status);
    if (!handle) {
        error = "cannot start the MP3 decoder";
        return false;
    }
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_FLOAT, 0.0);
    bool ok = false;
    if (mpg123_open(handle, path.c_str()) == MPG123_OK) {
        long sampleRate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(handle, &sampleRate, &channels, &encoding) == MPG123_OK &&
            encoding == MPG123_ENC_FLOAT_32) {
            // Clearing the accepted formats and allowing just the one found keeps the output at
            // this rate, channel count and float encoding, which the frame arithmetic below relies
            // on.
            mpg123_format_none(handle);
            mpg123_format(handle, sampleRate, channels, encoding);
            rate = int(sampleRate);
            off_t expected = mpg123_length(handle);
            std::vector<unsigned char> buffer(65536);
            size_t done = 0;
            int result = MPG123_OK;
            while ((result = mpg123_read(handle, buffer.data(), buffer.size(), &done)) == MPG123_OK ||
                   result == MPG123_NEW_FORMAT) {
                const float* frames = reinterpret_cast<const float*>(buffer.data());
                // done counts bytes: a full buffer of 65536 in stereo is 65536 / 4 / 2 = 8192
                // frames, and samples 0, 2, 4 and so on are kept.
                size_t count = done / sizeof(float) / size_t(channels);
                for (size_t i = 0; i < count; ++i) samples.push_back(frames[i * size_t(channels)]);
            }
            // The call that reports the end may still deliver bytes, and the loop has already
            // stopped by then, so they are taken here.
            if (result == MPG123_DONE) {
                const float* frames = reinterpret_cast<const float*>(buffer.data());
                size_t count = done / sizeof(float) / size_t(channels);
                for (size_t i = 0; i < count; ++i) samples.push_back(frames[i * size_t(channels)]);
            }
            // The info frame gives the full length; a file cut short decodes to fewer samples.
            const off_t slack = 2 * 1152;
            // Two MPEG frames of slack are 2304 samples: with 44100 expected, 41796 pass and 41795
            // count as cut short. The test is skipped when mpg123_length gives no positive length.
            if (samples.empty())
                error = "no MP3 audio in it";
            else if (result != MPG123_DONE)
                error = std::string("MP3 decoding failed (") + mpg123_strerror(handle) + ")";
            else if (expected > 0 && off_t(samples.size()) + slack < expected)
                error = "MP3 is cut short: " + std::to_string(samples.size()) + " of " +
                        std::to_string(expected) + " samples";
            else
                ok = true;
        } else {
            error = "not an MP3 file";
        }
        mpg123_close(handle);
    } else {
        error = "not an MP3 file";
    }
    mpg123_delete(handle);
    return ok;
}

std::string checkSound(const std::string& path) {
    std::vector<float> samples;
    int rate = 0;
    std::string error;
    return decodeMp3(path, samples, rate, error) ? std::string() : error;
}

// Returns the first problem found. context is passed on to textureExists untouched.
std::string checkParticles(const std::string& bytes,
                           bool (*textureExists)(const std::string& name, void* context), void* context) {
    if (bytes.compare(0, 6, "bplist") == 0) return "a binary plist; the game reads the XML form";
    if (bytes.find("<plist") == std::string::npos) return "not a particle plist (no <plist>)";
    // Walk the tags: they must nest properly; keys and their values are collected from the dict.
    std::vector<std::string> open;
    std::map<std::string, std::string> values;
    std::string lastKey, lastText;
    size_t at = 0;
    while ((at = bytes.find('<', at)) != std::string::npos) {
        size_t end = bytes.find('>', at);
        if (end == std::string::npos) return "not a particle plist (a tag is cut off)";
        std::string tag = bytes.substr(at + 1, end - at - 1);
        size_t textStart = end + 1;
        at = end + 1;
        if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
        // A self-closing tag is itself the value of the waiting key: <key>a</key><true/> stores
        // "true" under "a". It is never pushed on the stack, as no closing tag will follow.
        if (tag.back() == '/') {
            if (!lastKey.empty()) values[lastKey] = tag.substr(0, tag.size() - 1);
            lastKey.clear();
            continue;
        }
        if (tag[0] == '/') {
            std::string name = tag.substr(1);
            if (open.empty() || open.back() != name)
                return "not a particle plist (<" + name + "> is not closed properly)";
            open.pop_back();
            // A closed key waits in lastKey until a value takes it; clearing it then keeps a later
            // value from overwriting the entry.
            if (name == "key")
                lastKey = lastText;
            else if (name == "real" || name == "integer" || name == "string") {
                if (!lastKey.empty()) values[lastKey] = lastText;
                lastKey.clear();
            }
            continue;
        }
        // Attributes are cut off so that <plist version="1.0"> is pushed as "plist" and matches
        // </plist>.
        std::string name = tag.substr(0, tag.find(' '));
        open.push_back(name);
        size_t next = bytes.find('<', textStart);
        lastText = bytes.substr(textStart, next == std::string::npos ? std::string::npos : next - textStart);
    }
    if (!open.empty()) return "not a particle plist (<" + open.back() + "> is never closed)";
    for (const char* key : {"maxParticles", "duration", "particleLifespan", "startParticleSize"}) {
        auto found = values.find(key);
        if (found == values.end()) return std::string("not a particle plist (no ") + key + ")";
        char* stop = nullptr;
        std::strtod(found->second.c_str(), &stop);
        // strtod leaves stop at the start when it converts nothing, so an empty value or "abc"
        // fails.
        if (stop == found->second.c_str())
            return std::string("not a particle plist (") + key + " is not a number)";
    }
    // A texture embedded in the plist makes the file name unnecessary, so the callback is not
    // asked at all.
    bool embedded = values.count("textureImageData") && !values["textureImageData"].empty();
    auto texture = values.find("textureFileName");
    if (!embedded) {
        if (texture == values.end() || texture->second.empty()) return "particle plist names no texture";
        if (!textureExists(texture->second, context))
            return "its texture \"" + texture->second + "\" is missing";
    }
    return {};
}

std::vector<std::string> checkPack(const std::vector<ManifestEntry>& manifest, const std::string& dir) {
    std::vector<std::string> problems;
    const Registry& registry = Registry::get();
    // The callback's context is a non-const void*, so it gets the address of this copy, which
    // lives through the loop.
    std::string folder = dir;
    for (const ManifestEntry& entry : manifest) {
        std::string path = dir + "/" + entry.name;
        std::string bytes, problem;
        if (!std::filesystem::is_regular_file(path) || !readFile(path, bytes)) {
            problems.push_back(entry.name + ": missing");
            continue;
        }
        if (endsWith(entry.name, ".png")) {
            const Recipe* recipe = registry.find(entry.name);
            // A picture without a recipe has no size to compare with; the zeros ask for the
            // decoding test alone.
            problem = recipe ? checkPicture(bytes, recipe->width, recipe->height) : checkPicture(bytes, 0, 0);
        } else if (endsWith(entry.name, ".mp3")) {
            problem = checkSound(path);
        } else if (endsWith(entry.name, ".plist")) {
            problem = checkParticles(bytes, textureOnDisk, &folder);
        } else {
            problem = "unknown kind of file";
        }
        if (!problem.empty()) problems.push_back(entry.name + ": " + problem);
    }
    return problems;
}

}  // namespace assets
