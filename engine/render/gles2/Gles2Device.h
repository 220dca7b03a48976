#pragma once
// The one render device: OpenGL ES 2 with GLSL ES 1.00, used by the desktop (SDL), the web (WebGL)
// and the headless stage (Mesa, EGL surfaceless) alike. The platform backend owns the GL context,
// makes it current, creates the device and calls init(); everything GL lives behind this class.
//
// Drawing. Consecutive quads that share texture and blend function become one glDrawElements
// (solid quads use a 1x1 white texture, so they batch too); a change of render target, colour
// mask or clip, a clear, or the end of a command list ends a batch. A batch whose quads are all
// pictures drawn untinted (opaque white at every corner) is drawn by a program that samples the
// texture alone: the same bits, without a multiply and a varying for every fragment (on llvmpipe
// the frames outside fades took 9% less). Vertex data always goes
// through a buffer object (WebGL has no client-side arrays). Blending is on for every quad with
// the quad's own factors; straight alpha (source alpha, one minus source alpha) is the default,
// and with it the alpha channel itself is composited "over" (one, one minus source alpha), so a
// render target cleared opaque stays opaque wherever translucent pictures are drawn into it.
//
// Fill. With `savingFill` (the default) the device leaves out what cannot change a pixel: a quad
// that lies off its target or outside the clip, has no area, or is fully transparent under a
// blend that ignores transparency is neither drawn nor (for a picture never drawn before)
// decoded; a picture quad is cut down to the picture's shown texels and one texel around them
// (engine/render/FillSaving.h says why that keeps every pixel); a picture of one colour is kept
// as a single texel and drawn as a solid quad where 8-bit arithmetic gives the same result; a picture
// opaque in every texel, drawn opaque with straight alpha, is drawn without blending. A mostly
// transparent picture's texture holds only its shown texels and one around them; a quad that
// samples beyond them (turned, or drawn with a blend that does not ignore transparency) has the
// whole picture uploaded in its place from then on.
//
// Frames. beginFrame() binds the screen, clears it to opaque black, opens every colour channel
// and drops any clip. A command list may also run outside a frame (render-texture work that the
// game does in a touch handler); it then starts from the state the last list left. A ColourScale
// command (Renderer::scaleScreenColour) scales the colour, not the alpha, of what the rest of its
// list draws and clears on the screen, through a uniform of the scaled twins of both programs,
// which draw nothing else (the multiply costs every fragment); drawing into render targets stays as
// it is.
//
// Textures. A picture arrives from the PictureLoader in strips of rows (uploadPictureRows), or at
// once from pixels the platform decoded (uploadPlatformPicture: the web's ImageBitmaps); one
// drawn before it arrived is taken over from the loader (or decoded) and uploaded at once. A file
// that cannot be decoded is logged once ("<file>: <fault>") and drawn as the magenta and black
// checker at the size its header gave. Every picture drawn is stamped with the cache's frame tick
// (least recently drawn pictures leave first) and its bytes are reported to the TextureCache. A render target
// is an RGBA texture with a framebuffer, created on first use; its texel rows run bottom up, so a sprite
// showing it flips it vertically. A new target starts transparent black. With `spareTargets`, a
// released target's texture and framebuffer are kept (that many at most, the oldest deleted first)
// for the next target of the same texel size, cleared at its first use: making a screen's canvas
// again then allocates nothing (a new full-screen target costs its allocation and zero fill,
// 2-3 ms at 1024 x 768 on llvmpipe, in the frame that makes it), and the warm-up makes one of
// the visible size ahead (warmUp), so that the first canvas of a run allocates nothing either.
//
// A lost context. Every GL handle carries the generation of the context it was made in; after
// contextLost() no old handle is used again. What a render target held is kept in memory:
//   - where the loss is announced while the context still works (desktop, headless), contextLost()
//     reads every live target back, and contextRestored() uploads it into the new context;
//   - where the loss comes first (the web), set `replayTargets`: the device keeps a journal of
//     everything drawn into targets since the last snapshot (the commands themselves, with their
//     pictures retained), and contextRestored() uploads the snapshot and replays the journal. A
//     snapshot (one read-back of every live target) is taken only when asked (snapshotTargets(),
//     when the page is about to be hidden) or when the journal passes `replayLimit` commands, so
//     painting reads nothing back. Commands that arrive while the context is gone are journaled
//     too and reach the targets at the restore;
//   - `copyTargetsAtEnd` instead copies each target to memory after every end of drawing into it.
// Pictures are loaded again: the cache asks the loader again for every picture something holds.
//
// Waiting for pictures. With `deferTargetsWhileLoading` (the web, where a picture still loading
// cannot be waited for: the browser decodes it), a command list that only draws into render
// targets and needs a picture the PictureLoader is still loading (a screen preparing its canvas
// as it is made, in the tap that opens it) is kept, its pictures retained, and carried out at the
// frames by which they have all arrived, one command list a frame (a canvas painted in parts stays
// in parts), and not in a frame in which, before it began, a large picture texture was made (that
// frame carries the driver's allocation already, and the painting would double it; it gives way
// to one such frame at a time, not to a run of them); later target
// work waits behind it, in order. It is carried out at once, whatever is loading, before anything
// reads or shows one of its targets. A fade held at black waits for it too (hasWaitingWork).
//
// Upload errors. Each upload asks glGetError, and a picture whose upload failed is the placeholder.
// With `checkUploadsOncePerFrame` (the web, where every glGetError is a round trip to the GPU
// process that waits for everything sent before it) pictures from the platform's decoder are
// uploaded unchecked: a frame's uploads are flushed as it begins, so the GPU process carries them
// out while the frame is made, and the device asks once for a run of frames that uploaded, as the
// first frame after it begins that uploaded nothing before (by then only the round trip is left
// to wait for), or after 8 frames of uploads. Each glGetError here took 0.5-12 ms in a switch,
// waiting for whatever the GPU process was doing. Should that find an error, the pictures
// uploaded since the last answer are loaded again (one log line names them; a failed one was
// drawn from an incomplete texture, black, meanwhile) and from then on every upload is checked
// on its own. Render
// targets made meanwhile are not asked either: their framebuffer's completeness check finds a
// texture GL could not make, and only then is the error flag read (and cleared).
//
// Live render targets are tracked (not retained) from their first use until releaseTexture(); the
// device must stay current (RenderDevice::setCurrent) while any texture it has drawn lives.

#include <cstdint>
#include <vector>

#include "engine/render/FillSaving.h"
#include "engine/render/RenderDevice.h"

namespace engine::render::gles2 {

struct Gles2Settings {
    bool copyTargetsAtEnd = false;  // copy each render target to memory after every EndTarget
    bool replayTargets = false;     // journal drawing into targets and replay it after a loss
    int replayLimit = 8192;         // journaled commands (~130 bytes each) before a snapshot
    float contentScale = 1.0f;      // device pixels per point: render targets get this many texels a point
    unsigned int screenFramebuffer = 0;     // the framebuffer that is "the screen" (0: the window's own)
    bool savingFill = true;                 // leave out what cannot show (see "Fill" above)
    bool deferTargetsWhileLoading = false;  // see "Waiting for pictures" above
    bool checkUploadsOncePerFrame = false;  // see "Upload errors" above
    int spareTargets = 0;                   // released targets kept for reuse (see "Textures" above)
    // Every quad drawn by the scaled programs, as all were before they had plain twins (the same
    // pixels; for benchmarks that compare).
    bool scaledProgramsAlways = false;
};

// Spare targets where screens make canvases of the screen's size (the make-up room's, the spa's):
// one for each such screen that may follow another.
constexpr int kSpareTargetsForScreens = 2;

// What the device drew since the last beginFrame, and what it decoded and uploaded since created.
struct Gles2Counts {
    double quadPixels = 0.0;  // framebuffer pixels of the quads drawn, within their target
    int quadsDrawn = 0;
    int quadsTrimmed = 0;        // drawn cut down to what shows
    int quadsSolid = 0;          // drawn untextured
    int quadsOpaque = 0;         // drawn without blending (opaque pictures)
    int quadsLeftOut = 0;        // not drawn: nothing of them could show
    long long decodes = 0;       // pictures decoded (from files or pixels in memory)
    long long decodedBytes = 0;  // their RGBA8 bytes
    long long textureBytes = 0;  // bytes of picture texels uploaded
};

class Gles2Device : public RenderDevice {
  public:
    explicit Gles2Device(Gles2Settings settings = {});
    ~Gles2Device() override;
    Gles2Device(const Gles2Device&) = delete;
    Gles2Device& operator=(const Gles2Device&) = delete;

    // Creates the shader program, buffers and built-in textures on the current context. False
    // (and one log line) if the driver refuses them; the device then draws nothing.
    bool init();
    bool isReady() const { return ready_; }
    const Gles2Settings& settings() const { return settings_; }
    void setScreenFramebuffer(unsigned int framebuffer) { settings_.screenFramebuffer = framebuffer; }
    // Applies to later drawing and to pictures uploaded later (a lost context uploads them all again).
    void setSavingFill(bool saving) { settings_.savingFill = saving; }
    void setScaledProgramsAlways(bool always) { settings_.scaledProgramsAlways = always; }

    void beginFrame(Size visibleSize, int framebufferWidth, int framebufferHeight) override;
    void execute(const std::vector<RenderCommand>& commands) override;
    void endFrame() override;

    void releaseTexture(Texture& texture) override;
    bool uploadPictureRows(Texture& texture, const DecodedImage& image, int firstRow, int rows) override;
    TexelRect texelsToHold(const Texture& texture, const VisibleArea* area, int wide,
                           int high) const override;
    bool uploadPlatformPicture(Texture& texture, const PlatformPicture& picture) override;

    bool readScreen(int& width, int& height, std::vector<std::uint8_t>& rgba) override;
    bool readTarget(Texture& target, std::vector<std::uint8_t>& rgba) override;
    bool readPicture(Texture& picture, std::vector<std::uint8_t>& rgba, int& wide, int& high) override;

    void contextLost() override;
    void contextRestored() override;
    // The context went before anyone could say so (it is not current any more): every handle is
    // forgotten without a GL call; render targets keep the pixels last copied to memory, if any.
    void contextVanished();

    // With `replayTargets`: reads every live target back into memory and empties the journal (the
    // web calls it when the page is about to be hidden). Nothing without a context.
    void snapshotTargets();
    int journaledCommands() const { return int(journal_.size()); }
    // With `deferTargetsWhileLoading`: commands of target work waiting for pictures now.
    int deferredCommands() const { return int(deferred_.size()); }
    bool hasWaitingWork() const override;
    void setReplayLimit(int commands) { settings_.replayLimit = commands; }
    // Render-target read-backs (texels copied from the GPU to memory) since the device was made.
    long targetReadBacks() const { return targetReadBacks_; }

    // Each call compiles one state of the programs: the solid one blended and not, the sprite and
    // untinted ones with straight alpha and unblended over textures whose sides are powers of two
    // or not, additive, and into a render target as a canvas is painted and stamped; the screen's
    // states also by the scaled twins, as a fade draws them; false once all are done.
    // With `spareTargets`, the last call then makes one spare target of the texels a render
    // texture of the visible size gets (unless a spare of that size is kept already), so that
    // the first screen canvas of a run (the make-up room's, the spa's) pays no driver allocation
    // in its fade: 2-3 ms at 1024 x 768, ~10 ms at 2048 x 1536 on llvmpipe, paid here once, in a
    // frame outside a fade. Every context (a restored one too) starts again. Counted as no draw call.
    bool warmUp() override;
    int warmUpsLeft() const;

    int drawCallsThisFrame() const override { return drawCalls_; }
    const Gles2Counts& counts() const { return counts_; }
    // The generation of the current GL context's handles (changes at every init and restore).
    unsigned int generation() const { return generation_; }
    // Render targets the device keeps content for across a lost context.
    int liveTargets() const { return int(targets_.size()); }
    // Released targets' textures kept for reuse now.
    int spareTargets() const { return int(spareTargets_.size()); }

  private:
    // The programs: sprite, untinted (pictures whose corners are all opaque white) and solid
    // (quads of the white texel); each plain and scaled (used while a colour scale other than 1
    // applies). Where an untinted or solid one is missing (0), the sprite one draws the same.
    enum ProgramKind {
        kSprite,
        kUntinted,
        kSolid,
        kScaledSprite,
        kScaledUntinted,
        kScaledSolid,
        kProgramKinds
    };
    struct Program {
        unsigned int id = 0;
        int projectionLocation = -1;
        int colourScaleLocation = -1;  // -1: it has none
        bool stale = true;             // its uniforms are not the level's yet
    };
    // One level of drawing: the screen (level 0) or a render target begun inside it.
    struct Level {
        Texture* target = nullptr;  // null for the screen
        unsigned int framebuffer = 0;
        int pixelsWide = 1, pixelsHigh = 1;
        float pointsWide = 1.0f, pointsHigh = 1.0f;
        std::size_t firstClip = 0;  // clips pushed inside this level start here
        bool discard = false;       // a target that cannot be drawn into: drop its drawing
    };
    // A level as prepareQuads() foresees it: what drawing there can reach.
    struct Plan {
        float pointsWide = 1.0f, pointsHigh = 1.0f, pixelsPerPoint = 1.0f;
        std::size_t firstClip = 0;
        bool discard = false;
    };
    struct Batch {
        unsigned int texture = 0;
        BlendFunc blend;
        int firstQuad = 0;
        int quads = 0;
        bool solid = false;     // drawn by the solid program (see StagedQuad)
        bool untinted = false;  // every quad of it untinted: drawn by the untinted program
    };

    void applyBaseState();
    void drawWarmUp(std::size_t step);
    void makeWarmUpObjects();
    void deleteWarmUpObjects();
    void prepareQuads(const std::vector<RenderCommand>& commands);
    bool stageQuad(const RenderCommand& command, const Rect& bounds, float pixelsPerPoint);
    void drawBatch(const Batch& batch);
    void enterLevel(const Level& level);
    Program& programFor(const Batch& batch);  // the one it is drawn with at this level and colour scale
    void useProgram(Program& program);        // binds it and gives it the level's uniforms
    void applyLevelUniforms();       // the level's projection and colour scale, to each program at its use
    float levelColourScale() const;  // the screen's during a fade's list, else 1
    void applyClip();
    void beginTarget(Texture* target);
    void endTarget();

    unsigned int textureFor(Texture* texture);    // GL texture to draw `texture` with; uploads if needed
    bool ensureTarget(Texture& target);           // texture + framebuffer of a render target
    int texelsWide(const Texture& target) const;  // a target's points times the content scale
    int texelsHigh(const Texture& target) const;
    bool isCurrent(const Texture& texture) const;
    void uploadPicture(Texture& texture);
    unsigned int uploadPart(const std::uint8_t* texels, int pictureWide, const TexelRect& part);
    // A picture's texture made at once from its pixels (one texel for one colour, only the shown
    // part of a mostly transparent one, else all of it); the part held is noted on `texture`.
    unsigned int createPictureTexture(Texture& texture, const DecodedImage& image, const std::uint8_t* texels,
                                      std::size_t& bytes);
    bool keepsOnlyShownPart(const Texture& texture, const VisibleArea& area, int wide, int high) const;
    void forgetHandles(Texture& texture);
    void dropPartialUpload(Texture& texture);
    // A picture's strips are all on the device: its counts, visible area and the cache's report.
    void notePictureUploaded(Texture& texture, const DecodedImage& image, std::size_t bytes);
    // The same for a picture of `wide` x `high` texels whose shown area may not be known.
    void notePictureUploaded(Texture& texture, int wide, int high, const VisibleArea* area,
                             std::size_t bytes);
    // With `checkUploadsOncePerFrame`: asks GL about `uploads` and empties it (see "Upload errors").
    void checkUploads(std::vector<Texture*>& uploads);
    void copyTargetToMemory(Texture& target);
    // Reusing released targets: a spare of `wide` x `high` texels (false if none), keeping one,
    // deleting one, and the clear to transparent black a reused one owes before anything sees it.
    struct SpareTarget {
        unsigned int texture = 0, framebuffer = 0;
        int wide = 0, high = 0;
        unsigned int generation = 0;
    };
    bool takeSpare(int wide, int high, unsigned int& texture, unsigned int& framebuffer);
    void keepSpare(const SpareTarget& spare);
    void deleteSpare(const SpareTarget& spare);
    void zeroIfPending(Texture& target);
    void clearFramebuffer(unsigned int framebuffer);  // to transparent black, every channel, no clip
    void makeCanvasSpare();                           // the warm-up's last step (see warmUp)
    void trackTarget(Texture* target);
    void deleteGlObjects();
    void journal(const std::vector<RenderCommand>& commands);
    void clearJournal();
    void forgetInJournal(Texture& target);
    void replayJournal();
    // Waiting for pictures: whether `commands` must wait (and then keeps them), and carrying out
    // what waits.
    bool deferIfWaiting(const std::vector<RenderCommand>& commands);
    void runDeferred(bool oneList = false);  // all of it, or only the list that waited longest
    bool deferredNeedsLoading() const;
    bool waitsFor(const Texture* target) const;

    Gles2Settings settings_;
    bool ready_ = false;
    unsigned int generation_ = 0;
    Program programs_[kProgramKinds];
    float screenColourScale_ = 1.0f;  // set by a ColourScale command, for the rest of its list
    unsigned int boundProgram_ = 0;
    float projection_[4] = {1.0f, 1.0f, -1.0f, -1.0f};  // the level's, given to each program in use
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    unsigned int whiteTexture_ = 0;
    unsigned int placeholderTexture_ = 0;
    int vertexBase_ = 0;  // first quad the attribute pointers start at

    std::vector<Vertex> staging_;  // the vertices of this command list's drawn quads, in order
    struct StagedQuad {
        unsigned int texture;  // GL texture, or kNoTexture when the quad is left out
        BlendFunc blend;       // as drawn (an opaque picture's may differ from the command's)
        // The white texel with one colour at every corner: the solid program gives the same pixels
        // (a colour that varies over the quad is interpolated differently by it, so those stay).
        bool solid = false;
        // A picture (not the white texel) opaque white at every corner: the texture alone gives
        // the same pixels, as the tint is exactly 1.0.
        bool untinted = false;
    };
    std::vector<StagedQuad> stagedQuads_;        // per quad command of the list being carried out
    std::vector<unsigned int> retiredTextures_;  // deleted once the list being carried out is drawn
    std::vector<Plan> plans_;                    // levels as prepareQuads walks the list ahead
    std::vector<Rect> planClips_;                // and their clips
    std::vector<Level> levels_;
    std::vector<Rect> clips_;                // screen or target points, innermost last
    std::vector<Texture*> targets_;          // live render targets (not retained)
    std::vector<SpareTarget> spareTargets_;  // oldest first
    std::vector<Texture*> zeroPending_;      // reused targets not cleared yet (not retained)
    unsigned int boundTexture_ = 0;
    BlendFunc boundBlend_{0xFFFF, 0xFFFF};
    int drawCalls_ = 0;
    std::size_t warmUpsDone_ = 0;  // in this context
    // What the warm-up draws with, made at its first state and deleted after its last, so that
    // its states ask GL nothing (on the web each glGetError waits for the GPU process): textures
    // of 3 or 4 texels a side (index: 1 for 4 wide, +2 for 4 high), and a target with its framebuffer.
    unsigned int warmUpTextures_[4] = {};
    unsigned int warmUpTarget_ = 0, warmUpFramebuffer_ = 0;
    bool canvasSpareMade_ = false;  // the warm-up's spare target, in this context
    Gles2Counts counts_;
    long targetReadBacks_ = 0;
    std::vector<Texture*> uncheckedUploads_;  // pictures uploaded unchecked since the last endFrame
    std::vector<Texture*> uploadsToCheck_;    // and before it, not yet asked about
    int framesUnchecked_ = 0;                 // frames ended with uploads not yet asked about
    bool uploadErrorSeen_ = false;            // an unchecked upload failed: each is checked from now on

    // With `replayTargets`: drawing into targets since the last snapshot, in order.
    std::vector<RenderCommand> journal_;              // picture textures of its quads retained
    int journalDepth_ = 0;                            // targets begun and not yet ended, as journaled
    bool colourMask_[4] = {true, true, true, true};   // as last asked for
    bool journalMask_[4] = {true, true, true, true};  // the mask when the journal began
    bool replaying_ = false;

    // With `deferTargetsWhileLoading`: target work waiting for pictures, in order (its pictures retained).
    std::vector<RenderCommand> deferred_;
    std::vector<Texture*> deferredTargets_;   // the targets it draws into
    std::vector<std::size_t> deferredLists_;  // where each command list kept in deferred_ begins
    std::size_t madeBytesSinceFrame_ = 0;     // picture textures made since the last beginFrame
    bool deferredGaveWay_ = false;            // the last frame's kept work waited for its makings
    bool runningDeferred_ = false;
};

}  // namespace engine::render::gles2
