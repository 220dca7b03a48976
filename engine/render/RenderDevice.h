#pragma once
// What a render device must implement: carry out a renderer's command list on a GL context.
// There is one implementation, GLES2 (engine/render/gles2), used by the desktop, the web and the
// headless stage alike; the platform backend owns the context and creates the device.

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/FillSaving.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;
struct PlatformPicture;

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // Start a frame on the screen framebuffer, cleared to opaque black (a frame at full black is
    // this clear alone): visible size in points, framebuffer in pixels.
    virtual void beginFrame(Size visibleSize, int framebufferWidth, int framebufferHeight) = 0;
    // Carry out `commands` in order (and release nothing: the Renderer owns them).
    virtual void execute(const std::vector<RenderCommand>& commands) = 0;
    virtual void endFrame() = 0;

    // Free the GL objects of a texture that is being destroyed (or evicted: a picture keeps its
    // name and size and is uploaded again when next drawn).
    virtual void releaseTexture(Texture& texture) = 0;

    // Uploads rows [firstRow, firstRow + rows) of a picture's decoded pixels (top row first) into
    // a texture of the picture's size that the first strip makes; the strip that ends the picture
    // makes it the picture's texture. False if the upload cannot go on (the context was lost
    // since its first strip, or this device takes no strips): start again from row 0.
    virtual bool uploadPictureRows(Texture&, const DecodedImage&, int /*firstRow*/, int /*rows*/) {
        return false;
    }

    // Which texels of a `wide` x `high` picture its texture would hold, given what of it shows
    // (null: not known): all of it by default, only the shown part of a mostly transparent one;
    // an empty rect when it needs no decoded texels (one colour, drawn from `area->colour`).
    virtual TexelRect texelsToHold(const Texture&, const VisibleArea* /*area*/, int wide, int high) const {
        return TexelRect{0, 0, wide, high};
    }
    // Makes a picture's texture from pixels a PlatformPictureDecoder holds. False when it cannot
    // now (no context): ask again later. A refused upload makes the placeholder (logged) and is done.
    virtual bool uploadPlatformPicture(Texture&, const PlatformPicture&) { return false; }

    // Reads back the texels a picture's texture holds (top row first) and their size: the part
    // of the picture it keeps (Texture::gpuLeft...), or 1 x 1 for a picture of one colour. False
    // if it is not on the device.
    virtual bool readPicture(Texture&, std::vector<std::uint8_t>& /*rgba*/, int& /*wide*/, int& /*high*/) {
        return false;
    }

    // Read back the screen framebuffer (after a frame) as RGBA8, top row first.
    virtual bool readScreen(int& width, int& height, std::vector<std::uint8_t>& rgba) = 0;
    // Read back a render target's content as RGBA8, top row first.
    virtual bool readTarget(Texture& target, std::vector<std::uint8_t>& rgba) = 0;

    // The GL context was lost (or is about to be re-made): forget every GL object, then re-create
    // them, restoring pictures from their files and targets from their retained pixels.
    virtual void contextLost() = 0;
    virtual void contextRestored() = 0;

    // Makes the driver compile one more of the shader variants that drawing will need, by a draw
    // that writes no pixel (drivers compile at a program's first draw in each state, not at link).
    // True while more are left; nothing, and false, once all are done or without a context.
    virtual bool warmUp() { return false; }

    // Render-target work kept for later frames that waits only for its turn (its pictures have
    // all arrived): a fade held at black holds on until it is done, so that none of it joins the
    // first frame that shows the new scene.
    virtual bool hasWaitingWork() const { return false; }

    // Draw calls issued since the last beginFrame (for benchmarks and batching tests).
    virtual int drawCallsThisFrame() const = 0;

    // The device that textures release themselves to; set by the platform backend.
    static RenderDevice* current();
    static void setCurrent(RenderDevice* device);
};

}  // namespace engine
