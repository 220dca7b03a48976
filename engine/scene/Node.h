#pragma once
// The scene graph's node: a position (of its anchor point, the centre by default), scale x/y,
// rotation in degrees (positive is clockwise), opacity 0..255, visibility, a local z order with
// the order of adding breaking ties, a name, a parent and retained children.
//
// Each node also carries its running actions, its one-shot timers and its touch listeners; all
// of them go with the node. Per frame the Director steps timers, then actions, then `update`
// of nodes that asked for it, over the running scene.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Box.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
class Texture;
class TouchListener;

class Node : public Ref {
  public:
    static Node* create();
    virtual bool init();  // true on success

    // --- tree ---
    void addChild(Node* child);  // z 0
    void addChild(Node* child, int localZ);
    // Every addChild ends here; widgets that hold their children elsewhere override it.
    virtual void addChild(Node* child, int localZ, const std::string& name);
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const;  // in draw order (z, then order of adding)
    Node* childByName(const std::string& name) const;

    // --- placement ---
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 position() const { return position_; }
    void setScale(float scale);  // both axes
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise);
    float rotation() const { return rotation_; }
    void setAnchorPoint(Vec2 anchor);  // 0..1 of the content size; (0.5, 0.5) default
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size);
    Size contentSize() const { return contentSize_; }

    // --- look ---
    void setOpacity(int opacity);  // clamped to 0..255; 0 is still drawn and hit
    int opacity() const { return opacity_; }
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    void setLocalZOrder(int z);
    int localZOrder() const { return localZ_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& name() const { return name_; }

    // --- geometry ---
    // The axis-aligned box, in the parent's coordinates, of the content rectangle after scale
    // and rotation. At scale 0 it is a zero-size box at the node's position.
    Rect boundingBox() const;
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // --- actions (engine/actions) ---
    Action* runAction(Action* action);  // retained until it is done or stopped
    void stopAllActions();
    void stopAction(Action* action);
    int numberOfRunningActions() const;

    // --- timers ---
    // Runs `callback` once, `delaySeconds` from now on the frame clock; `key` names it so that
    // scheduling the same key again replaces it. Dropped with the node.
    void scheduleOnce(std::function<void(float)> callback, float delaySeconds, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // `update(dt)` every frame, after the actions.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // --- touches (engine/input) ---
    // Registers a listener with scene-graph priority on this node: nodes drawn on top are asked
    // first. The listener is retained and goes with the node.
    void addTouchListener(TouchListener* listener);
    const std::vector<TouchListener*>& touchListeners() const { return listeners_; }

    // --- drawing ---
    // Draws this node and its children in draw order: negative z children, itself, the rest.
    // What a child that covers (see `coverOnScreen`) hides of the children drawn before it is
    // left out: a sprite wholly under the cover's opaque part is not drawn, and one that reaches
    // its hole is drawn clipped to the hole. Every pixel stays as it would be.
    virtual void visit(Renderer& renderer, const Transform& parentToWorld, int parentOpacity);
    // Whether drawing this node, as `visit` would with these arguments, replaces every pixel within
    // `covered` but those within `hole` (empty: none), drawing points of `parentToWorld`'s space.
    // Only nodes that say so (mayCover) are asked; plain nodes cover nothing.
    struct ScreenCover {
        Box covered;  // edges exactly as the drawing's own vertices have them
        Box hole;     // whole points, within `covered`; empty: none
    };
    virtual bool coverOnScreen(const Transform& parentToWorld, int parentOpacity, ScreenCover& cover) const {
        return false;
    }
    // Whether `draw` draws nothing beyond the node's content rectangle (a sprite's one quad).
    virtual bool drawsWithinContent() const { return false; }
    // Draws this node alone; `toWorld` is its node-to-world transform, `opacity` already
    // multiplied by the ancestors' opacity (0..255). Plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const Transform& toWorld, int opacity) {}
    // The pictures this node draws over its content rectangle now (`drawn`) and those it may
    // switch to without being made again (`others`: a button's pressed one), for the picture
    // look-ahead (engine/scene/PictureLookahead.h). Plain nodes have none.
    virtual void collectPictures(std::vector<Texture*>& drawn, std::vector<Texture*>& others) const {}
    // Whether the look-ahead keeps this node's pictures, and its descendants', on the device while
    // the node is asleep (hidden, or parked far off screen). True (the default): they load in the
    // background once no fade runs and stay, so that showing the node decodes nothing. False: they
    // neither load nor stay while it sleeps (a resident one leaves the device at the next pass);
    // they load again once the node wakes or is kept again. A screen clears it for what a child
    // cannot reach in one tap, and sets it again one tap ahead.
    void setAsleepPicturesKept(bool kept);
    bool asleepPicturesKept() const { return asleepPicturesKept_; }

    // Whether the node is part of the running scene (or of a scene in a fade), set by the tree.
    bool isRunning() const { return running_; }
    virtual void onEnter();  // joins a running scene
    virtual void onExit();   // leaves it

    // A short type name for dumps: "Node", "Sprite", "Layer", "Scene", "ScrollView"...
    virtual const char* typeName() const { return "Node"; }

    // Engine internals: per-frame stepping, driven by the Director.
    struct Timer {
        std::string key;
        double remaining = 0.0;  // seconds; double so long delays stay exact
        std::function<void(float)> callback;
    };
    void stepTimers(double dt);  // seconds; double so the clock stays exact
    void stepActions(double dt);
    bool wantsUpdate() const { return wantsUpdate_; }

  protected:
    Node();
    ~Node() override;
    void sortChildrenIfNeeded() const;
    // A node that may cover what its parent drew before it says so once, before it is added.
    void setMayCover() { mayCover_ = true; }

  private:
    void visitChildren(Renderer& renderer, const Transform& toWorld, int opacity);
    // visitChildren when a child may cover: finds the last child that does and leaves out what
    // it hides of the children before it.
    void visitChildrenUnderCover(Renderer& renderer, const Transform& toWorld, int opacity);

    Node* parent_ = nullptr;
    bool mayCover_ = false;
    int coveringChildren_ = 0;  // children that may cover
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    unsigned long orderOfArrival_ = 0;
    Vec2 position_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    int opacity_ = 255;
    bool asleepPicturesKept_ = true;
    bool visible_ = true;
    int localZ_ = 0;
    std::string name_;
    bool running_ = false;
    bool wantsUpdate_ = false;
    std::vector<Action*> actions_;
    std::vector<Timer> timers_;
    std::vector<TouchListener*> listeners_;
};

}  // namespace engine
