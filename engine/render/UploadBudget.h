#pragma once
// How much main-thread time the picture loader may spend uploading in a frame, so that loading
// never makes a frame longer than the frames of a steady screen. The Director notes every frame's
// own main-thread time (everything but the uploads) and asks before each frame:
//   - a frame at full black draws nothing (the device's clear), so its uploads are nearly all its
//     work: they get what its own work leaves under the loader's whole setting
//     (PictureLoaderSettings::uploadSecondsPerFrame, the ceiling, a steady frame's length on the
//     device), so that the whole frame stays within it;
//   - any other frame gets what its own work leaves under the steady cost (the median own time
//     of the last frames outside a fade);
//   - either way at least `floorSeconds` and at most the ceiling;
//   - before any steady frame was seen (launching) the ceiling.
// The frame's own work is taken to be the last frame's: frames of a fade change little from one
// to the next. Main thread only; no allocation.

#include <array>

namespace engine {

class UploadBudget {
  public:
    // After each frame: its main-thread time less the uploads (seconds), and whether it was a
    // steady frame (no fade began, ran or ended in it).
    void noteFrame(double ownSeconds, bool steady);
    // The upload time for the next frame (seconds).
    double secondsFor(bool atFullBlack, double ceilingSeconds, double floorSeconds) const;
    double steadySeconds() const;  // the median own time of the last steady frames; 0 until one
    double lastOwnSeconds() const { return lastOwn_; }
    void reset();

  private:
    static constexpr int kKept = 15;  // steady frames the median is taken over (a quarter second)
    std::array<double, kKept> steady_{};
    int count_ = 0;
    int next_ = 0;
    double lastOwn_ = 0.0;
};

}  // namespace engine
