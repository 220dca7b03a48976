// lagunella-picture-areas PACK_DIR: writes PACK_DIR/picture-areas.txt, what of each PNG picture in
// the pack shows (engine/render/PictureAreaTable.h), for a platform that decodes pictures outside
// the engine. Each picture is decoded by the engine's own decoder and scanned as the desktop scans
// it after decoding, so the web's fill saving leaves out exactly what the desktop's does. A file
// that does not decode is left out of the table (the game logs it when it meets it) and named here.
// Exit status 1 if the folder cannot be read or the table cannot be written.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/ImageDecoder.h"
#include "engine/render/PictureAreaTable.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lagunella-picture-areas PACK_DIR\n");
        return 2;
    }
    const fs::path pack = argv[1];
    std::error_code error;
    std::vector<fs::path> pictures;
    for (fs::recursive_directory_iterator it(pack, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".png") pictures.push_back(it->path());
    }
    if (error) {
        std::fprintf(stderr, "lagunella-picture-areas: %s: %s\n", pack.c_str(), error.message().c_str());
        return 1;
    }
    std::sort(pictures.begin(), pictures.end());
    std::string table = std::string(engine::PictureAreaTable::kHeader) + "\n";
    int skipped = 0;
    for (const fs::path& path : pictures) {
        // Asset names are the pack's paths with '/' (the game asks by file name).
        const std::string name = path.lexically_relative(pack).generic_string();
        engine::DecodedImage image;
        std::string fault;
        if (name.find_first_of(" \t\n\r") != std::string::npos ||
            !engine::decodePngFile(path.string(), image, fault)) {
            std::fprintf(stderr, "lagunella-picture-areas: %s: left out (%s)\n", name.c_str(),
                         fault.empty() ? "white space in its name" : fault.c_str());
            ++skipped;
            continue;
        }
        engine::PictureAreaEntry entry;
        entry.width = image.width;
        entry.height = image.height;
        entry.fileBytes = std::size_t(fs::file_size(path));
        entry.area = image.visible;
        table += engine::PictureAreaTable::formatLine(name, entry);
    }
    const fs::path out = pack / engine::PictureAreaTable::kFileName;
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << table;
    file.close();
    if (!file) {
        std::fprintf(stderr, "lagunella-picture-areas: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("picture areas: %zu pictures in %s (%d left out)\n", pictures.size() - std::size_t(skipped),
                out.c_str(), skipped);
    return 0;
}
