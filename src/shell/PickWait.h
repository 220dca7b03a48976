#pragma once
// A pick's new look waits until its pictures are on the device. A tap that shows a picture the
// screen does not draw yet (a hair, a dress, a backdrop) would otherwise have the frame that draws
// it decode and upload it on the main thread (6-7 ms for a full-screen picture). Instead the
// screen hands the look's change to its PickWait with the pictures it shows: they are wanted from
// the picture loader at once, decode on its workers and upload within its per-frame budget, and
// the change runs in the first frame that finds them all on the device (the old look stays whole
// until then: a frame or two, as a fade holds at black). The tap's own effects (its sound, the
// shared state) do not wait.
//
// Changes run in the order they were picked: one waits for its own pictures and for every change
// before it, so that two quick picks end as they would at once. A change whose pictures are there
// already, with nothing before it, runs at once. It runs at once too where frames do not wait for
// pictures: the loader decodes on the main thread or not ahead at all, or the Director does not
// hold fades for pictures (headless, on the virtual clock, where a wait would depend on the
// machine's speed).
//
// Owned by its screen (a member), with the screen as the node whose timer checks once a frame.
// A fade (the screen is being left: no touch reaches a fade) drops what still waits, unshown, and
// so does the screen's end: a room left mid-load neither holds its fade for those pictures nor
// keeps them, and the loader drops their pixels without an upload. A pick during a fade (none
// comes from a touch) shows at once.

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace shell {

class PickWait {
  public:
    PickWait() = default;
    PickWait(const PickWait&) = delete;
    PickWait& operator=(const PickWait&) = delete;
    ~PickWait();

    // Runs `change` once every picture named in `pictures` is on the device and the changes picked
    // before it have run; checked from `owner`'s timers (`owner` outlives this, as its screen).
    void show(engine::Node& owner, std::initializer_list<std::string> pictures, std::function<void()> change);
    bool isWaiting() const { return !waiting_.empty(); }
    // Off: every pick shows at once, its pictures decoded at draw if need be (as before; for the
    // benchmarks' side-by-side figures). On by default.
    static void setWaitsForPictures(bool on) { waitsForPictures_ = on; }

  private:
    struct Change {
        std::vector<engine::Texture*> pictures;  // retained until the change runs or is dropped
        std::function<void()> change;
    };
    static bool framesWaitForPictures();
    static bool isIn(engine::Texture& texture);  // on the device, or nothing to wait for
    void check();                                // runs what may run; asks for the next frame
    void letGo(Change& change);

    static inline bool waitsForPictures_ = true;
    engine::Node* owner_ = nullptr;
    std::deque<Change> waiting_;
};

}  // namespace shell
