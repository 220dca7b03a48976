#pragma once
// The one seam every asset byte is read through: pictures, picture headers, particle files and
// sounds. A source answers "is this name there?" and "give me the whole file"; the engine installs
// one at boot (folders on disk by default, the APK's assets on Android). Safe to call from worker
// threads: a source is installed before loading starts and is never changed while it runs.
//
// Groups. A source may deliver its files in named groups that arrive after start (the web page
// fetches them in the background). The game names the groups and which files are in them; the
// engine only passes the questions on: is a group there, how far along is it, fetch this one
// first. Every native source has all its files at once, so the defaults say "ready". The group
// questions are asked on the main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where asset files live. Names are plain file names as the game spells them.
class AssetSource {
  public:
    virtual ~AssetSource() = default;
    // True if `name` can be read.
    virtual bool exists(const std::string& name) const = 0;
    // The whole of `name` into `bytes`. On failure returns false, leaves `bytes` empty and puts a
    // short reason in `fault` ("not found", "larger than 67108864 bytes", "cannot be read"...).
    // A file longer than `maxBytes` is refused before it is read.
    virtual bool read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                      std::size_t maxBytes) const = 0;
    // The first `count` bytes of `name` (all of it if shorter) into `bytes`, for a header. The
    // default reads the whole file; a source that can seek reads only what is asked.
    virtual bool readStart(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                           std::size_t count) const;
    // The names of the files it has now (in no particular order), where it can tell: a reader may
    // then read ahead what will be asked for (the pictures' headers). False if it cannot list; the
    // default. A name not listed may still be read.
    virtual bool list(std::vector<std::string>& names) const { return false; }

    // True once every file of `group` can be read (or the group is settled without them: a group
    // that failed to arrive is ready, and its files read as missing). Unknown groups are ready.
    virtual bool isGroupReady(const std::string& group) const { return true; }
    // How much of `group` has arrived, 0..1 (1 when ready).
    virtual float groupProgress(const std::string& group) const { return 1.0f; }
    // Asks for `group` before the others still waiting (a screen wants it now); no effect on a
    // group that is ready or already on its way.
    virtual void askFirst(const std::string& group) const {}
    // True while `name` is not readable yet but will be (its group is still on its way): a reader
    // may try again once groups arrive instead of taking it as missing.
    virtual bool isComing(const std::string& name) const { return false; }
};

// The asset search path of AssetPaths: the first folder that has the name wins.
class FolderAssetSource : public AssetSource {
  public:
    bool exists(const std::string& name) const override;
    bool read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
              std::size_t maxBytes) const override;
    bool readStart(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                   std::size_t count) const override;
    // The regular files directly in the search path's folders (not in folders within them).
    bool list(std::vector<std::string>& names) const override;
};

class AssetFiles {
  public:
    // Files larger than this are refused unless a caller asks for a smaller limit: no asset the
    // game ships comes near it, and it keeps a hostile file from taking the process's memory.
    static constexpr std::size_t kDefaultMaxBytes = 64u << 20;

    // Replaces the installed source (nullptr puts the folder source back). A read under way on
    // another thread finishes with the source it began with.
    static void install(std::unique_ptr<AssetSource> source);
    static const AssetSource& source();  // main thread: the installed source
    // The installed source, kept alive for as long as the pointer is held (any thread).
    static std::shared_ptr<const AssetSource> held();
    // Changes whenever another source is installed or the search path changes: what was read
    // through the old one (a header read ahead, a particle file) may differ from the new one's.
    static std::uint64_t generation();

    static bool exists(const std::string& name) { return held()->exists(name); }
    static bool read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                     std::size_t maxBytes = kDefaultMaxBytes) {
        return held()->read(name, bytes, fault, maxBytes);
    }
    static bool readStart(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                          std::size_t count) {
        return held()->readStart(name, bytes, fault, count);
    }
    static bool list(std::vector<std::string>& names) { return held()->list(names); }

    static bool isGroupReady(const std::string& group) { return source().isGroupReady(group); }
    static float groupProgress(const std::string& group) { return source().groupProgress(group); }
    static void askFirst(const std::string& group) { source().askFirst(group); }
    static bool isComing(const std::string& name) { return source().isComing(name); }
};

}  // namespace engine
