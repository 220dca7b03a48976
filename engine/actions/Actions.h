#pragma once
// Actions: changes of a node over time on the frame clock (move, rotate, scale, wait, blink,
// sequence, spawn, repeat for ever, call a function, frame animation).
//
// Every factory returns an autoreleased action; `Node::runAction` retains it until it is done or
// stopped. Timing is exact on the virtual clock: an action of d seconds ends on the frame where its
// elapsed time reaches d, and what is left of that frame carries into the next action of a sequence
// (and the next cycle of a repeat), so long-running cycles do not drift. Time is accumulated in
// double. Concurrent MoveBy actions on one node add up.

#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    // Starts (or restarts) on `target`; not retained, the node owns its actions.
    virtual void start(Node* target);
    // Advances by `dt` seconds (may be a hair below zero: a carried rounding remainder). Returns the
    // time left over past the end once done (what a sequence hands on), 0 while still running.
    virtual double step(double dt) = 0;
    // Finished or stopped: puts back what the action borrowed (a blink restores the visibility).
    virtual void stop();
    bool isDone() const { return done_; }
    virtual double duration() const = 0;  // seconds; kForever if it never ends
    Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

  protected:
    Action() = default;
    ~Action() override = default;
    Node* target_ = nullptr;
    bool done_ = false;

  private:
    int tag_ = -1;
};

// An action of a fixed duration that maps progress 0..1 onto its target.
class IntervalAction : public Action {
  public:
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override { return duration_; }
    double elapsed() const { return elapsed_; }  // seconds since start

  protected:
    explicit IntervalAction(double seconds);
    virtual void update(double progress) = 0;  // 0 at the start, 1 at the end
    double duration_ = 0.0;
    double elapsed_ = 0.0;
};

class MoveTo : public IntervalAction {
  public:
    static MoveTo* create(double seconds, Vec2 position);  // to a position in the parent's space

  protected:
    MoveTo(double seconds, Vec2 position);
    void start(Node* target) override;
    void update(double progress) override;

  private:
    Vec2 start_, end_;
};

// Adds `delta` over the duration in small increments, so moves running together add up.
class MoveBy : public IntervalAction {
  public:
    static MoveBy* create(double seconds, Vec2 delta);

  protected:
    MoveBy(double seconds, Vec2 delta);
    void start(Node* target) override;
    void update(double progress) override;

  private:
    Vec2 delta_;
    Vec2 applied_;  // how much of delta is already added
};

// Turns to an angle the shorter way: from 0 to 320 degrees it turns 40 degrees anticlockwise and
// ends at -40 (the same direction as 320).
class RotateTo : public IntervalAction {
  public:
    static RotateTo* create(double seconds, float degreesClockwise);

  protected:
    RotateTo(double seconds, float degrees);
    void start(Node* target) override;
    void update(double progress) override;

  private:
    float goal_ = 0.0f;
    float from_ = 0.0f;
    float turn_ = 0.0f;  // signed, at most 180 degrees either way
};

class RotateBy : public IntervalAction {
  public:
    static RotateBy* create(double seconds, float degreesClockwise);

  protected:
    RotateBy(double seconds, float degrees);
    void start(Node* target) override;
    void update(double progress) override;

  private:
    float turn_ = 0.0f;
    float from_ = 0.0f;
};

class ScaleTo : public IntervalAction {
  public:
    static ScaleTo* create(double seconds, float scale);  // both axes
    static ScaleTo* create(double seconds, float scaleX, float scaleY);

  protected:
    ScaleTo(double seconds, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(double progress) override;

  private:
    float endX_, endY_;
    float startX_ = 1.0f, startY_ = 1.0f;
};

// Does nothing for a while (a pause inside a sequence).
class Wait : public IntervalAction {
  public:
    static Wait* create(double seconds);

  protected:
    explicit Wait(double seconds) : IntervalAction(seconds) {}
    void update(double progress) override {}
};

// Hides and shows the target `times` times over the duration: each blink is hidden for the first
// half of its slice and shown for the second. The visibility it had is restored at the end.
class Blink : public IntervalAction {
  public:
    static Blink* create(double seconds, int times);

  protected:
    Blink(double seconds, int times);
    void start(Node* target) override;
    void stop() override;
    void update(double progress) override;

  private:
    int times_ = 1;
    bool wasVisible_ = true;
};

// Runs its actions one after the other; the leftover of each frame goes to the next one.
class Sequence : public Action {
  public:
    static Sequence* create(std::initializer_list<Action*> actions);  // nulls are skipped
    static Sequence* create(const std::vector<Action*>& actions);

    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double duration() const override;

  protected:
    Sequence() = default;
    ~Sequence() override;

  private:
    std::vector<RefPtr<Action>> actions_;
    size_t current_ = 0;
    double carry_ = 0.0;  // rounding remainder for the next action
};

// Runs its actions together; done when the longest is.
class Spawn : public Action {
  public:
    static Spawn* create(std::initializer_list<Action*> actions);  // nulls are skipped
    static Spawn* create(const std::vector<Action*>& actions);

    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double duration() const override;

  protected:
    Spawn() = default;
    ~Spawn() override;

  private:
    std::vector<RefPtr<Action>> actions_;
    double elapsed_ = 0.0;
};

// Restarts its action every time it ends, carrying the leftover into the next cycle. Never done.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(Action* action);  // retained

    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double duration() const override { return kForever; }
    int cyclesDone() const { return cycles_; }  // completed cycles since start

  protected:
    RepeatForever() = default;
    ~RepeatForever() override;

  private:
    RefPtr<Action> action_;
    int cycles_ = 0;
    double carry_ = 0.0;  // rounding remainder for the next cycle
};

// Calls a function once, taking no time.
class CallFunc : public Action {
  public:
    static CallFunc* create(std::function<void()> function);

    double step(double dt) override;
    double duration() const override { return 0.0; }

  protected:
    CallFunc() = default;

  private:
    std::function<void()> function_;
};

// Shows a list of pictures on a Sprite, `delayPerFrame` seconds each, once or for ever (a run
// once ends on its last frame). Pictures are set by name through the texture cache.
class FrameAnimation : public IntervalAction {
  public:
    static FrameAnimation* create(std::vector<std::string> pictureNames, float delayPerFrame, bool forever);

    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override { return forever_ ? kForever : duration_; }
    int frame() const { return frame_; }  // index of the picture shown, -1 before start

  protected:
    FrameAnimation(std::vector<std::string> pictureNames, double delayPerFrame, bool forever);
    void update(double progress) override;

  private:
    void show(int frame);
    std::vector<std::string> pictures_;
    // Every frame's picture, asked for at start and held while the animation lives, so that each
    // loads ahead with the screen (and a fade waits for it) instead of being decoded when shown.
    std::vector<RefPtr<Texture>> held_;
    double delay_ = 0.0;
    bool forever_ = false;
    int frame_ = -1;
};

}  // namespace engine
