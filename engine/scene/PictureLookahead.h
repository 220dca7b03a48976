#pragma once
// The picture look-ahead: which pictures of the running scenes the picture loader decodes, and how
// soon. Pictures asked for are only noted by the loader (held); before each frame that needs it
// (a fade runs, or some picture is held) and when a scene starts, the Director calls sort(),
// which walks the scenes with their transforms and sorts each node's pictures:
//
//   - drawn by a shown node whose box meets the view, at an opacity above 0: FirstFrame, queued
//     first; only these hold a fade at black;
//   - a button's other pictures, a picture at opacity 0 in the view, or a box within the margin
//     around the view: Soon, queued after those;
//   - under a hidden node, or parked: the box lies beyond the margin on some side: held, so it is
//     neither decoded nor uploaded while it stays so. Once no fade runs, and if
//     `asleepInBackground` (the default), held pictures go to the queue's end at Background
//     priority, so that a tap that shows a panel or brings in a parked list never waits for a
//     decode (measured: see bench/switch's look-ahead block and README);
//   - asleep under a node whose pictures are not kept while asleep (Node::setAsleepPicturesKept):
//     away. Held, never loaded in the background, and taken off the device if resident
//     (TextureCache::unload), so that a screen keeps only what a tap can reach;
//   - awaited: a change that will show the picture waits until it is on the device (a pick whose
//     new look shows once its pictures are in, so that no frame decodes it at draw): FirstFrame
//     in every pass, whatever the nodes that hold it say, until the waiting ends (stopAwaiting).
//
// The margin is half the visible size beyond each side of the view (512 x 384 points at
// 1024 x 768): what an action moving a node at two screens a second covers in a quarter of
// a second, which is longer than a worker takes to decode one of the game's pictures. A picture
// held by several nodes takes the soonest need among them. A picture that no scene claims (a node
// outside any scene) is queued at FirstFrame, as every picture was before. A loader that decodes
// on the main thread (no workers and no platform decoder) sorts nothing: every picture loads
// during the fade, as before.
//
// Main thread only; nothing here touches GL. Reused lists and a pass stamp on each texture: no
// allocation once warm. A pass over the make-up room (200 nodes) costs ~14 microseconds here
// (bench_switch --lookahead), run only while a fade runs or a picture is held.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;
class Texture;

struct PictureLookaheadSettings {
    // Off: every picture asked for is queued at once at FirstFrame, hidden and parked ones too
    // (how the loader worked before; benchmarks compare).
    bool sorting = true;
    float marginShare = 0.5f;        // of the visible size, beyond each side of the view
    bool asleepInBackground = true;  // held pictures load at Background priority after a fade
};

// What the last sort() found, in pictures (each counted once, at its soonest need).
struct PictureLookaheadCounts {
    int firstFrame = 0;
    int soon = 0;
    int asleep = 0;
    int away = 0;      // asleep under a node that does not keep them
    int unloaded = 0;  // of those, taken off the device by this pass
};

class PictureLookahead {
  public:
    static PictureLookahead& instance();

    void setSettings(PictureLookaheadSettings settings) { settings_ = settings; }
    const PictureLookaheadSettings& settings() const { return settings_; }
    void reset() {  // the defaults, nothing awaited
        settings_ = PictureLookaheadSettings();
        awaited_.clear();
    }

    // Sorts the pictures of `scenes` (null entries skipped) for a view of `visibleSize` points;
    // `fading`: a fade runs, so nothing asleep loads yet. Then queues what no scene claimed.
    void sort(const std::vector<Node*>& scenes, Size visibleSize, bool fading);
    // Every picture `node` and its shown descendants draw, wanted at FirstFrame: they are drawn
    // into a render target now, so they decode side by side on the workers.
    void wantAllNow(Node* node);
    const PictureLookaheadCounts& lastCounts() const { return counts_; }
    // A change waits to show `texture` (a picture) until it is on the device: queued at FirstFrame
    // now, and wanted first by every pass until as many stopAwaiting calls as await calls. Not
    // retained: the waiting side holds it, and calls stopAwaiting before letting it go. Nothing
    // for a texture that is no picture.
    void await(Texture& texture);
    void stopAwaiting(Texture& texture);
    bool isAwaited(const Texture& texture) const;
    // A node's pictures changed their need without a picture being asked for (a node's
    // setAsleepPicturesKept): the Director runs a pass before the next frame.
    void wantPass() { passWanted_ = true; }
    bool takePassWanted() { return std::exchange(passWanted_, false); }

  private:
    enum Need { kFirstFrame = 0, kSoon = 1, kAsleep = 2, kAway = 3 };
    void walk(Node* node, const Transform& parentToWorld, bool hidden, int opacity, bool kept);
    void note(Texture* texture, Need need);
    void wantAll(Node* node);

    PictureLookaheadSettings settings_;
    PictureLookaheadCounts counts_;
    bool passWanted_ = false;
    Rect view_;
    Rect near_;
    std::vector<std::pair<Texture*, int>> needs_;  // in the order first met (draw order), soonest need
    std::uint64_t pass_ = 0;                       // stamped on each texture met (Texture::lookaheadPass)
    std::vector<Texture*> drawn_;
    std::vector<Texture*> others_;
    std::vector<Texture*> awaited_;  // not retained (see await)
};

}  // namespace engine
