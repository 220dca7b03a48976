#pragma once
// A folder of its own for one test, made with mkdtemp under the system's temporary folder and
// removed with everything in it when the TempFolder goes. If it cannot be made, the test fails
// and nothing is ever removed: no test falls back to a shared folder such as /tmp.

#include <filesystem>
#include <string>

namespace support {

class TempFolder {
  public:
    explicit TempFolder(const std::string& tag = "test");  // "lagunella-<tag>-XXXXXX"
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool made() const { return !path_.empty(); }                 // false: the test has failed already
    const std::filesystem::path& path() const { return path_; }  // empty if not made
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Links every file of `folder` in here by name (a pack the test can then spoil file by file).
    void linkFilesOf(const std::filesystem::path& folder) const;

  private:
    std::filesystem::path path_;
};

}  // namespace support
