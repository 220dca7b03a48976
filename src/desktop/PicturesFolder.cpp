/*
 * Chooses a folder and a file name for a saved picture and writes the bytes there.
 * writePictureFile creates the folder, then tries numbered names until one can be created as a new
 * file. It reports failure through its return value and error, and removes a file it could not
 * finish.
 */
#include "src/desktop/PicturesFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace desktop {
namespace {

constexpr int kMostAttempts = 100;  // saves within one second before giving up

bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}

// Writes all of `bytes` to `fd`; false on any short or failed write.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal can interrupt the write before a byte is taken, so the same part is tried
        // again. A partial write moves done forward, and the loop sends the rest.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += size_t(wrote);
    }
    return true;
}

}  // namespace

std::string picturesFolder(const char* xdgPicturesDir, const char* home) {
    if (isAbsolute(xdgPicturesDir)) return xdgPicturesDir;
    if (isAbsolute(home)) return (std::filesystem::path(home) / "Pictures").string();
    return "";
}

std::string pictureFileName(const std::tm& when, int attempt) {
    char stamp[32];
    // The stamp takes 19 characters for a four-digit year, well within the buffer. strftime
    // returns 0 when the result does not fit and leaves the array unspecified, hence the reset to
    // an empty string.
    if (std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &when) == 0) stamp[0] = '\0';
    std::string name = std::string("Lagunella ") + stamp;
    if (attempt > 1) name += " (" + std::to_string(attempt) + ")";
    return name + ".png";
}

bool writePictureFile(const std::string& folder, const std::tm& when, const std::vector<std::uint8_t>& png,
                      std::string& path, std::string& error) {
    // Cleared first, so a failed save leaves no earlier path behind.
    path.clear();
    if (folder.empty()) {
        error = "no pictures folder (neither XDG_PICTURES_DIR nor HOME is an absolute path)";
        return false;
    }
    // The code in fault is not read; the is_directory check below decides, and it accepts a folder
    // that was already there.
    std::error_code fault;
    std::filesystem::create_directories(folder, fault);
    if (!std::filesystem::is_directory(folder)) {
        error = folder + " is not a folder that can be made";
        return false;
    }
    for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
        std::string candidate = (std::filesystem::path(folder) / pictureFileName(when, attempt)).string();
        // O_EXCL: a new file only (with O_CREAT it also refuses a link planted under the name).
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // A taken name moves on to the next number: with the plain name and (2) present, the third
        // attempt creates (3). Other errors would not be cured by a new name, so they end the
        // save.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = candidate + ": " + std::strerror(errno);
            return false;
        }
        bool written = writeAll(fd, png);
        // Closed even after a failed write, so the descriptor is not leaked. The result counts
        // because some file systems report a write error only at close.
        bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            error = candidate + ": the picture could not be written whole";
            ::unlink(candidate.c_str());
            return false;
        }
        path = candidate;
        return true;
    }
    error = "too many pictures saved in one second";
    return false;
}

}  // namespace desktop
