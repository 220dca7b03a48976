#pragma once
// The picture loader's decoder, slowed on purpose: a decode of a picture held back waits on its
// thread until let through (at most a few seconds, so that a test of a broken wait fails instead
// of hanging). It counts the decodes by name and which of them ran on the test's own thread, the
// main thread, where a frame that draws a picture before it arrived decodes it.

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/testing/Stage.h"

namespace support {

class SlowDecoder {
  public:
    SlowDecoder();   // installs itself as the loader's decode hook (the loader must be started)
    ~SlowDecoder();  // lets everything through and takes the hook away
    SlowDecoder(const SlowDecoder&) = delete;
    SlowDecoder& operator=(const SlowDecoder&) = delete;

    void holdBack(const std::string& name);
    void letThrough();  // every picture held back
    int decodes(const std::string& name) const;
    int decodesOnMainThread(const std::string& name) const;

  private:
    void pass(const std::string& name);
    std::thread::id mainThread_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::string> heldBack_;
    std::map<std::string, int> decodes_;
    std::map<std::string, int> onMainThread_;
};

// Frames of `stage` in real time, a millisecond apart so that the workers get theirs, until
// `done` holds (checked before each frame), at most `most` frames. True if it held.
bool stepUntil(engine::testing::Stage& stage, const std::function<bool()>& done, int most = 3000);

}  // namespace support
