#pragma once
// The asset source's picture headers, read ahead. Finding a picture's file on the search path,
// opening it and reading its first bytes costs 7-11 us on an idle core (12-19 us while the
// loader's workers read and decode beside it), and the tap that makes a room asks for 51-157 new
// pictures: 0.6-3 ms of that frame. So at boot a thread of its own lists the source's files
// (AssetSource::list) and reads the header of each ".png" through AssetFiles, as the cache would,
// into this table; the texture cache then finds the size here and reads only the names the table
// has no answer for (not listed, not read yet, or read through a source or search path since
// replaced). Other files worth reading ahead (particle files) are handed to their readers there
// too (alsoRead).
//
// Only sizes are kept: a header that cannot be read leaves no answer and nothing is logged here,
// so the cache reads it again when the picture is asked for (the file may have arrived or been
// mended since) and gives the placeholder with its one log line naming the file, as before.
// Nothing outlives the process, and each boot (start) reads the files as they are then, so a file
// changed on disk between runs is never mis-sized.
//
// Threads: start, stop and clear on the main thread; find from any thread. Without threads (the
// web build) start reads nothing and every header is read when asked for.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A picture's size as its header gives it (see readPictureSize).
struct PictureHeader {
    int width = 0, height = 0;  // pixels
};

class PictureHeaderTable {
  public:
    static PictureHeaderTable& instance();

    // Forgets what was read and starts reading the installed source's picture headers on a
    // thread of its own (at a low priority: nothing waits for it but the shutdown).
    void start();
    // Stops the thread after the header it is reading and waits for it; keeps what was read.
    void stop();
    void clear();  // stops and forgets everything

    // True and the size if `name`'s header was read ahead, and read well, through the source and
    // search path in use now.
    bool find(const std::string& name, PictureHeader& header) const;
    bool isReading() const { return reading_.load(); }
    int size() const;  // headers read so far
    // Tests: waits until the thread has read every listed header and file (or was stopped).
    void waitUntilRead();

    // Files of another kind read ahead on the same thread, after the pictures' headers (particle
    // files, by their module): `reader` is called there with each listed name that ends in
    // `ending` (any case) and the AssetFiles::generation the listing was made for. Call before
    // start, at static initialisation.
    using Reader = void (*)(const std::string& name, std::uint64_t generation);
    static void alsoRead(const std::string& ending, Reader reader);

    ~PictureHeaderTable();

  private:
    PictureHeaderTable() = default;
    void readAll(std::uint64_t generation);

    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::unordered_map<std::string, PictureHeader> headers_;  // under mutex_
    std::uint64_t generation_ = 0;                            // the source's when read (under mutex_)
    std::atomic<bool> stopping_{false};
    std::atomic<bool> reading_{false};
    std::thread thread_;
    std::vector<std::pair<std::string, Reader>> others_;  // alsoRead's, lower-case endings
};

}  // namespace engine
