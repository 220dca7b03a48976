#pragma once
// The gap-free stroke: where a painting finger's move stamps its brush. A move event reports only
// where the finger is now, so a fast drag would leave separate rectangles; instead each move
// stamps along the segment from the finger's previous position to the new one, at a spacing of at
// most half the brush's shorter side, so that neighbouring stamps always overlap. The first move
// after touch-down starts its segment at the touch-down point. The touch-down itself stamps
// nothing. Several fingers may paint at once (a tool keeps painting with the moves of any finger):
// each finger's segment runs from its own previous position.
//
// Used by the make-up room and the spa. Points are screen points; a caller that stamps at an
// offset from the finger (a tool's tip) adds the offset to every centre. All stamps of one move are
// meant to go into the canvas in one draw.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

namespace shell {

// The widest spacing at which stamps of `brushSize` (screen points, as drawn) leave no gap:
// half its shorter side. 0 for an empty brush.
float stampSpacing(engine::Size brushSize);

// The stamp centres of one move from `from` to `to`: evenly spaced along the segment, at most
// `spacing` apart, the last exactly at `to`; `from` itself is left out (the previous move stamped
// it, or it is the touch-down point, which the first stamp covers). Always at least one centre:
// a move that does not get anywhere, or a spacing of 0 or less, stamps once at `to`.
// `centres` is cleared first.
void stampCentres(engine::Vec2 from, engine::Vec2 to, float spacing, std::vector<engine::Vec2>& centres);

// Where a stamp can still show: the visible area (origin bottom left) grown by `margin` points on
// every side; a caller passes the brush's size plus the distance from finger to tip.
engine::Rect paintReach(engine::Size visible, float margin);

// The same for the part of the segment inside `reach` only: a move to (1e8, 1e8) stamps what can
// lie on the screen, not millions of stamps beyond it. A segment that misses `reach` altogether
// (or has a point that is not finite) stamps nothing. Never more than kMostStamps centres, here
// and above (a tiny spacing spreads them out).
constexpr int kMostStamps = 10000;
void stampCentres(engine::Vec2 from, engine::Vec2 to, float spacing, const engine::Rect& reach,
                  std::vector<engine::Vec2>& centres);

// The painting fingers' strokes: each finger's move stamps from that finger's own previous
// position, so a second finger on the screen never draws a stripe across to the first. The
// stroke remembers the finger that went down or moved last; any other finger starts its segment
// at its own previous location as the touch carries it.
class PaintStroke {
  public:
    // A finger went down: its first move's segment starts at its touch-down point.
    void begin(const engine::Touch& touch);
    // A finger moved: the stamp centres of this move (valid until the next call), from that
    // finger's previous position at most `spacing` apart; the finger's location becomes the
    // previous position.
    const std::vector<engine::Vec2>& moveTo(const engine::Touch& touch, float spacing);
    // The same, stamping only the part of the segment inside `reach` (see paintReach).
    const std::vector<engine::Vec2>& moveTo(const engine::Touch& touch, float spacing,
                                            const engine::Rect& reach);

    engine::Vec2 start() const { return start_; }  // where the last finger's next segment starts
    engine::Vec2 end() const { return end_; }      // the finger at the last move
    int finger() const { return finger_; }         // the touch id that went down or moved last

  private:
    void follow(const engine::Touch& touch);  // the segment's ends for this finger's move

    engine::Vec2 start_;
    engine::Vec2 end_;
    int finger_ = -1;
    std::vector<engine::Vec2> centres_;  // reused from move to move
};

}  // namespace shell
