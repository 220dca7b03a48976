#pragma once
// Where the desktop keeps a saved picture: the user's pictures folder, under a name made from the
// moment of saving only. Nothing the game or a picture carries reaches the path.
//
// Folder: $XDG_PICTURES_DIR when it is an absolute path (a relative one is ignored, as the XDG
// base directory rules ask), else $HOME/Pictures when HOME is absolute, else none. Name:
// "Lagunella 2026-12-25 14-05-09.png" in local time, "Lagunella 2026-12-25 14-05-09 (2).png" and
// so on when that name is taken. The file is always new: an existing file, or a link planted
// under the name, is never written through.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace desktop {

// The folder from the two environment values (either may be null); empty when there is none.
std::string picturesFolder(const char* xdgPicturesDir, const char* home);

// The file name for the local time `when`; `attempt` 1 is the plain name, 2 and up are numbered.
std::string pictureFileName(const std::tm& when, int attempt);

// Writes `png` to a new file in `folder` (made if missing) named for `when`. On success `path` is
// the file written; otherwise false with `error` saying why, and nothing is left behind.
bool writePictureFile(const std::string& folder, const std::tm& when, const std::vector<std::uint8_t>& png,
                      std::string& path, std::string& error);

}  // namespace desktop
