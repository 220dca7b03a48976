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

#include <cstdint>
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
    const char* typeName() const override { return "RenderTexture"; }

  protected:
    RenderTexture();
    ~RenderTexture() override;

  private:
    static Renderer& renderer();
    RefPtr<Texture> texture_;
    Sprite* sprite_ = nullptr;
    bool hidesBelow_ = true;
};

}  // namespace engine
