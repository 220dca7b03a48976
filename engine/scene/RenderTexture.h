#pragma once
// A render texture: a node that owns an RGBA render target of a whole-number size and shows it
// through an inner sprite (a child at its centre, flipped vertically because a target's rows run
// bottom up). Nodes are drawn into it with their on-screen transforms: inside the target, world
// points map one to one onto its texels from its lower left corner.
//
//     canvas->clear(0.0f, 0.0f, 0.0f, 1.0f);
//     canvas->begin();
//     canvas->visitInto(face);                 // or face->visit(renderer, parentToWorld, 255)
//     canvas->end();                           // carried out at once
//
// Every operation goes through the Director's renderer and is carried out by its device when
// end() (or clear()) is called, also headless where frames are drawn only on request. Drawing
// into it can be limited to some channels with setColorMask. Its content survives a lost GL
// context (the render device keeps it; see Gles2Device).
//
// What lies below. While its content is known to be opaque but for one rectangle (a canvas cleared
// opaque, then painted with straight alpha and stamped with holes: Texture::cover), a render
// texture shown whole (visible, fully opaque, upright, straight alpha) hides the sprites its
// parent drew before it that lie wholly under it: they are left out, or clipped to the rectangle
// where it may let them through (the hole, grown by a point for filtering and two for the clip's
// rounding), and it draws itself without blending outside that rectangle. The pixels are exactly
// those drawn the full way (setHidesWhatLiesBelow(false)).
//
// A large texture can be made and painted in parts, one a frame, before it first shows (a screen
// that builds its canvas during the fade that brings it in, so that no frame carries it all):
//
//     canvas->paintInParts({[=] { canvas->prepareTarget(); },
//                           [=] { canvas->clear(0.0f, 0.0f, 0.0f, 1.0f); },
//                           [=] { canvas->begin(); canvas->visitInto(room); canvas->end(); }});

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class Renderer;
class Sprite;
class Texture;

class RenderTexture : public Node {
  public:
    // Autoreleased; null (and one log line) if either side is below 1 pixel. The size is in points:
    // the device gives the target its content scale's texels a point (see Gles2Settings).
    static RenderTexture* create(int pixelsWide, int pixelsHigh);
    // The same with exactly that many texels whatever the content scale; draw into it with
    // visitInto(node, texels per screen point).
    static RenderTexture* createInTexels(int texelsWide, int texelsHigh);
    bool initWithSize(int pixelsWide, int pixelsHigh, bool inTexels = false);

    Texture* texture() const { return texture_; }  // the render target (owned)
    Sprite* sprite() const { return sprite_; }     // the child that shows it (owned by the tree)
    int pixelsWide() const;
    int pixelsHigh() const;

    // How the texture is drawn over what lies below it (default: straight alpha).
    void setBlendFunc(BlendFunc blend);
    BlendFunc blendFunc() const;

    void begin();  // later drawing goes into the texture
    // begin(), then every texel to this colour (all channels open afterwards): one pass with the
    // drawing that follows, where clear() then begin() would be two.
    void beginWithClear(float r, float g, float b, float a);
    void end();                                      // back to where drawing went before; runs it all
    void clear(float r, float g, float b, float a);  // every texel to this colour (0..1), at once
    void visitInto(Node* node);                      // draws `node` (and children) as placed on screen
    // The same with every screen point `scale` texels apart (a picture at a device's full
    // resolution: its framebuffer pixels per point).
    void visitInto(Node* node, float scale);
    // Which channels later drawing may write, until changed again (between begin and end).
    void setColorMask(bool r, bool g, bool b, bool a);

    // The texture's texels as RGBA8, top row first, after everything drawn so far; false
    // without a render device.
    bool readPixels(std::vector<std::uint8_t>& rgba);

    // Whether it leaves out what it hides (on by default; off draws everything below it).
    void setHidesWhatLiesBelow(bool hides) { hidesBelow_ = hides; }
    bool hidesWhatLiesBelow() const { return hidesBelow_; }

    void visit(Renderer& renderer, const Transform& parentToWorld, int parentOpacity) override;
    bool coverOnScreen(const Transform& parentToWorld, int parentOpacity, ScreenCover& cover) const override;

    // Painting in parts. The steps run in order, one a frame, never in the frame that queued
    // them (while this node is in a running scene); during a fade they wait while the picture
    // loader uploads, as long as the steps left still fit before the exchange. Whatever is left
    // runs at once before the texture shows on screen (visit), is read back (readPixels) or is
    // painted into otherwise (begin, clear), so nothing ever sees it half painted. Steps are added
    // after those still waiting; they draw through this texture's own begin/end, and what they
    // point to must outlive them.
    void paintInParts(std::vector<std::function<void()>> steps);
    int partsLeft() const { return int(parts_.size()); }  // steps queued and not yet run
    void finishParts();  // every step left, now (nothing when called from inside a step)
    // The render device makes the target now, its texels not yet painted: the costly part of a
    // texture's first painting (the driver's allocation), as a part of its own.
    void prepareTarget();

    void update(float dt) override;  // the next step of painting in parts

    const char* typeName() const override { return "RenderTexture"; }

  protected:
    RenderTexture();
    ~RenderTexture() override;

  private:
    static Renderer& renderer();
    void runNextPart();
    bool partMayRunNow(bool loaderIdle) const;
    RefPtr<Texture> texture_;
    Sprite* sprite_ = nullptr;
    bool hidesBelow_ = true;
    std::deque<std::function<void()>> parts_;  // painting in parts: the steps still to run
    bool partsWaitAFrame_ = false;             // the next update is in the frame that queued them
    bool runningPart_ = false;
    bool loaderWasIdle_ = false;  // the picture loader had nothing pending at the last update
};

}  // namespace engine
