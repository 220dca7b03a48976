#pragma once
// The renderer as nodes see it: an ordered queue of drawing commands, carried out by the
// platform's RenderDevice (GLES2 on every backend) when the frame is drawn, at `flush()`, or
// when a render target ends. Without a device (pure logic tests) commands are dropped.
//
// Coordinates are points. On the screen, point (0, 0) is the lower left corner and the visible
// size fills the framebuffer. Inside a render target, world points map one to one onto the
// target's texels from its lower left corner, so nodes drawn into it keep their on-screen places.
//
// Every command queued into a render target also updates what is known of where that target is
// opaque (Texture::cover, engine/render/TargetCover.h), as soon as it is queued.

#include <cstdint>
#include <vector>

#include "engine/base/Box.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"

namespace engine {

class Texture;
class RenderDevice;

struct Vertex {
    float x = 0.0f, y = 0.0f;  // points
    float u = 0.0f, v = 0.0f;  // texture coordinates, v = 0 at the picture's top row
    Color4B color;             // straight-alpha tint (opacity goes in color.a)
};

struct RenderCommand {
    enum class Type {
        Quad,  // texture (null: solid colour), blend, 4 vertices: lower left, lower right, upper left, upper
               // right
        PushScissor,  // clip later drawing to `rect` (screen points), intersected with the current clip
        PopScissor,
        ColorMask,    // which channels later drawing may write
        Clear,        // the current target (screen or render target) to `clearColor`
        BeginTarget,  // draw into `texture` (a Target) until the matching EndTarget
        EndTarget,
        ColourScale,  // the screen's quads and clears of this list: colour (not alpha) times `scale`
    };
    Type type = Type::Quad;
    Texture* texture = nullptr;  // not owned: the queue keeps it alive by a retain
    BlendFunc blend;
    Vertex quad[4];
    Rect rect;
    bool mask[4] = {true, true, true, true};
    Color4F clearColor;
    float scale = 1.0f;  // ColourScale: 0..1
};

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void setDevice(RenderDevice* device);  // not owned; null drops every command
    RenderDevice* device() const { return device_; }

    void addQuad(Texture* texture, BlendFunc blend, const Vertex (&quad)[4]);
    void pushScissor(const Rect& screenRect);
    void popScissor();
    void setColorMask(bool r, bool g, bool b, bool a);
    void clear(Color4F color);
    void beginTarget(Texture* target);
    void endTarget();  // and carries out everything queued (targets are immediate)

    // Everything queued so far and later, until the next flush, that draws on the screen (not
    // into render targets) is drawn with its colour, not its alpha, times `scale` (0..1): the
    // frame with black of opacity 1 - scale over it, without drawing the black. False, and
    // nothing changes, if a quad queued for the screen has a blend that would give other pixels
    // (keepsColourScale); later screen quads must keep the scale too.
    bool scaleScreenColour(float scale);

    void flush();                              // carry out everything queued so far, in order
    long flushes() const { return flushes_; }  // flushes that carried out commands, since made
    const std::vector<RenderCommand>& commands() const { return commands_; }
    void discard();  // drop everything queued (releases its textures), and any target still open

  private:
    // A render target being drawn into, as the queue stands (a target stays open across flushes).
    struct OpenTarget {
        RefPtr<Texture> target;
        int clips = 0;             // scissors pushed inside it and not yet popped
        std::vector<Box> clipped;  // what each of those clips lets through, with the ones outside
        bool alphaOpen = false;    // a colour mask with alpha open was queued inside it
    };
    void push(RenderCommand&& command);
    void noteInTarget(const RenderCommand& command);  // keeps the open target's cover up to date
    void dropQueued();
    RenderDevice* device_ = nullptr;
    std::vector<RenderCommand> commands_;
    std::vector<OpenTarget> openTargets_;  // innermost last
    long flushes_ = 0;
};

}  // namespace engine
