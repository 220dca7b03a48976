/*
 * Creates a test's own directory, links files into it and deletes it. path_ is set only once the
 * folder exists, so an empty one tells the destructor to leave the disk alone.
 */
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>

namespace support {

TempFolder::TempFolder(const std::string& tag) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / ("lagunella-" + tag + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the six X's in place.
    if (mkdtemp(pattern.data())) {
        path_ = pattern;
    } else {
        ADD_FAILURE() << "cannot make a temporary folder " << pattern << ": " << std::strerror(errno);
    }
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Each link stores its target as given, so pass an absolute folder: a relative one would resolve
// from the temporary folder.
void TempFolder::linkFilesOf(const std::filesystem::path& folder) const {
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(folder))
        std::filesystem::create_symlink(file.path(), path_ / file.path().filename());
}

}  // namespace support
