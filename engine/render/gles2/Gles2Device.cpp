#include "engine/render/gles2/Gles2Device.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/base/FileFaults.h"
#include "engine/base/Log.h"
#include "engine/render/FillSaving.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/PictureLimits.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/PlatformPictureDecoder.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles2/Gles2Program.h"
#include "engine/render/gles2/Gles2Textures.h"

namespace engine::render::gles2 {

namespace {

static_assert(sizeof(Vertex) == 20, "the vertex buffer layout assumes packed 20-byte vertices");

// 16-bit indices reach 65536 vertices: the attribute pointers are re-based every this many quads.
constexpr int kQuadsPerRange = 65536 / 4;
constexpr unsigned int kNoTexture = ~0u;
// With uploads checked once a frame, the frames a run of uploads goes unasked at most: 8, about a
// third of a fade's first half at the browser's 30 frames a second.
constexpr int kFramesUnchecked = 8;
// Source times one plus target times zero: the same as no blending, and drawn so.
constexpr BlendFunc kReplace{blend::kOne, blend::kZero};
// Framebuffer pixels from which an opaque picture is drawn unblended (a quarter of 256 x 256).
constexpr float kOpaqueWorthPixels = 16384.0f;
// Texture bytes made since the last frame from which target work that waited for pictures waits
// one frame more: a frame that made a full-screen picture's texture (3 MB at 1024 x 768, 2-3 ms of
// the driver's allocation on llvmpipe) has its share, and a canvas's painting (as long as a
// steady frame) goes into the next.
constexpr std::size_t kMadeBytesDeferredWorkWaitsFor = std::size_t(1) << 20;

// Handles from different contexts (or devices) must never be mistaken for each other.
unsigned int nextGeneration = 1;

void setVertexPointers(int firstQuad) {
    std::size_t base = std::size_t(firstQuad) * 4 * sizeof(Vertex);
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(base + offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(base + offsetof(Vertex, u)));
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(base + offsetof(Vertex, color)));
}

std::string describe(const Texture& texture) {
    return texture.path().empty() ? texture.name() : texture.path();
}

}  // namespace

Gles2Device::Gles2Device(Gles2Settings settings) : settings_(settings) {
    levels_.reserve(8);
    clips_.reserve(8);
}

Gles2Device::~Gles2Device() {
    clearJournal();
    for (RenderCommand& command : deferred_) {
        if (command.type == RenderCommand::Type::Quad && command.texture &&
            command.texture->kind() != Texture::Kind::Target)
            command.texture->release();
    }
    deferred_.clear();
    if (ready_) deleteGlObjects();
    for (Texture* target : targets_) forgetHandles(*target);
    if (RenderDevice::current() == this) RenderDevice::setCurrent(nullptr);
}

bool Gles2Device::init() {
    ready_ = false;
    for (int kind = 0; kind < kProgramKinds; ++kind) {
        bool scaled = kind >= kScaledSprite;
        Program& program = programs_[kind];
        int base = scaled ? kind - kScaledSprite : kind;
        program.id = base == kSprite     ? createSpriteProgram(scaled)
                     : base == kUntinted ? createUntintedProgram(scaled)
                                         : createSolidProgram(scaled);
        program.projectionLocation = program.id ? glGetUniformLocation(program.id, kProjectionUniform) : -1;
        program.colourScaleLocation =
            program.id && scaled ? glGetUniformLocation(program.id, kColourScaleUniform) : -1;
        program.stale = true;
    }
    if (!programs_[kSprite].id || !programs_[kScaledSprite].id) {
        for (Program& program : programs_) {
            if (program.id) glDeleteProgram(program.id);
            program = Program{};
        }
        return false;
    }

    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    std::vector<unsigned short> indices(std::size_t(kQuadsPerRange) * 6);
    for (int quad = 0; quad < kQuadsPerRange; ++quad) {
        // Vertices come lower left, lower right, upper left, upper right.
        auto first = static_cast<unsigned short>(quad * 4);
        unsigned short* six = &indices[std::size_t(quad) * 6];
        six[0] = first;
        six[1] = static_cast<unsigned short>(first + 1);
        six[2] = static_cast<unsigned short>(first + 2);
        six[3] = static_cast<unsigned short>(first + 2);
        six[4] = static_cast<unsigned short>(first + 1);
        six[5] = static_cast<unsigned short>(first + 3);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(unsigned short)), indices.data(),
                 GL_STATIC_DRAW);

    GLint largestTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    setLargestTextureSide(largestTexture);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = createTexture(1, 1, white);
    DecodedImage checker = placeholderImage();
    placeholderTexture_ = createTexture(checker.width, checker.height, checker.rgba.data());
    if (!whiteTexture_ || !placeholderTexture_) {
        log("gles2: cannot create the built-in textures");
        deleteGlObjects();
        return false;
    }
    generation_ = nextGeneration++;
    warmUpsDone_ = 0;  // a new context's programs compile their variants anew
    std::fill(std::begin(warmUpTextures_), std::end(warmUpTextures_), 0u);  // an old context's, if any
    warmUpTarget_ = warmUpFramebuffer_ = 0;
    canvasSpareMade_ = false;
    // A restored context keeps the screen's last known size for drawing before the next frame.
    Level screen = levels_.empty() ? Level{} : levels_.front();
    screen.framebuffer = settings_.screenFramebuffer;
    levels_.assign(1, screen);
    clips_.clear();
    ready_ = true;
    return true;
}

void Gles2Device::deleteGlObjects() {
    for (Texture* target : targets_) {
        if (target->gpuGeneration != generation_) continue;
        if (target->gpuFramebuffer) glDeleteFramebuffers(1, &target->gpuFramebuffer);
        if (target->gpuHandle) glDeleteTextures(1, &target->gpuHandle);
    }
    deleteWarmUpObjects();
    for (const SpareTarget& spare : spareTargets_) deleteSpare(spare);
    spareTargets_.clear();
    zeroPending_.clear();
    for (Program& program : programs_) {
        if (program.id) glDeleteProgram(program.id);
        program = Program{};
    }
    boundProgram_ = 0;
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    if (placeholderTexture_) glDeleteTextures(1, &placeholderTexture_);
    vertexBuffer_ = indexBuffer_ = whiteTexture_ = placeholderTexture_ = 0;
}

// --- frames and command lists ---

void Gles2Device::beginFrame(Size visibleSize, int framebufferWidth, int framebufferHeight) {
    if (!uploadsToCheck_.empty() && (uncheckedUploads_.empty() || framesUnchecked_ >= kFramesUnchecked)) {
        // One answer covers every upload since the last question.
        uploadsToCheck_.insert(uploadsToCheck_.end(), uncheckedUploads_.begin(), uncheckedUploads_.end());
        uncheckedUploads_.clear();
        checkUploads(uploadsToCheck_);
        framesUnchecked_ = 0;
    }
    if (ready_ && !uncheckedUploads_.empty()) glFlush();  // the GPU process starts on them now
    drawCalls_ = 0;
    counts_.quadPixels = 0.0;
    counts_.quadsDrawn = counts_.quadsTrimmed = counts_.quadsSolid = counts_.quadsOpaque =
        counts_.quadsLeftOut = 0;
    const bool madeLargeTextures = madeBytesSinceFrame_ >= kMadeBytesDeferredWorkWaitsFor;
    madeBytesSinceFrame_ = 0;
    if (!ready_) return;
    // One list a frame: a canvas painted in parts that waited for its pictures stays in parts.
    if (!deferred_.empty() && !deferredNeedsLoading()) {
        // It gives way to one frame of makings, not to a run of them (a hold would last as long).
        if (madeLargeTextures && !deferredGaveWay_) {
            deferredGaveWay_ = true;
        } else {
            runDeferred(true);
        }
    }
    Level screen{nullptr,
                 settings_.screenFramebuffer,
                 std::max(framebufferWidth, 1),
                 std::max(framebufferHeight, 1),
                 std::max(visibleSize.width, 1.0f),
                 std::max(visibleSize.height, 1.0f),
                 0};
    levels_.assign(1, screen);
    clips_.clear();
    applyBaseState();
    if (settings_.replayTargets && !(colourMask_[0] && colourMask_[1] && colourMask_[2] && colourMask_[3])) {
        RenderCommand open;
        open.type = RenderCommand::Type::ColorMask;
        journal({open});  // later target drawing starts from an open mask, as it does here
    }
    std::fill(std::begin(colourMask_), std::end(colourMask_), true);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Gles2Device::endFrame() {
    uploadsToCheck_.insert(uploadsToCheck_.end(), uncheckedUploads_.begin(), uncheckedUploads_.end());
    uncheckedUploads_.clear();
    if (!uploadsToCheck_.empty()) ++framesUnchecked_;
}

void Gles2Device::applyBaseState() {
    glUseProgram(programs_[kSprite].id);
    boundProgram_ = programs_[kSprite].id;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kTexCoordAttribute);
    glEnableVertexAttribArray(kColorAttribute);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glActiveTexture(GL_TEXTURE0);
    boundTexture_ = kNoTexture;
    boundBlend_ = BlendFunc{0xFFFF, 0xFFFF};
    enterLevel(levels_.back());
}

namespace {

// The part of a level (in points) that drawing can reach: the level itself within its clips.
Rect reachable(float pointsWide, float pointsHigh, const std::vector<Rect>& clips, std::size_t firstClip) {
    float x0 = 0.0f, y0 = 0.0f, x1 = pointsWide, y1 = pointsHigh;
    for (std::size_t i = firstClip; i < clips.size(); ++i) {
        x0 = std::max(x0, clips[i].minX());
        y0 = std::max(y0, clips[i].minY());
        x1 = std::min(x1, clips[i].maxX());
        y1 = std::min(y1, clips[i].maxY());
    }
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

bool missesOrFlat(const Vertex (&quad)[4], const Rect& bounds) {
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, quad[i].x), maxX = std::max(maxX, quad[i].x);
        minY = std::min(minY, quad[i].y), maxY = std::max(maxY, quad[i].y);
    }
    // A margin of a point or two: the clip is rounded to whole pixels, the edges to fragment centres.
    constexpr float kMargin = 2.0f;
    bool misses = maxX < bounds.minX() - kMargin || minX > bounds.maxX() + kMargin ||
                  maxY < bounds.minY() - kMargin || minY > bounds.maxY() + kMargin;
    return misses || quadArea(quad) == 0.0f;
}

// Texture coordinates of the whole picture to those of the part its texture holds; false (and
// `quad` unchanged) if the quad samples outside that part. Coordinates on a texel edge stay exactly
// on it, as the cut quads put them.
bool mapOntoHeldPart(Vertex (&quad)[4], const Texture& picture) {
    float wide = float(picture.pixelsWide()), high = float(picture.pixelsHigh());
    float left = float(picture.gpuLeft), top = float(picture.gpuTop);
    float partWide = float(picture.gpuWide), partHigh = float(picture.gpuHigh);
    auto onto = [](float coordinate, float texels, float first, float count, float& out) {
        float texel = coordinate * texels - first;
        float edge = std::round(texel);
        if (std::fabs(texel - edge) < 1e-3f) texel = edge;
        if (texel < 0.0f || texel > count) return false;
        out = texel / count;
        return true;
    };
    float us[4], vs[4];
    for (int i = 0; i < 4; ++i) {
        if (!onto(quad[i].u, wide, left, partWide, us[i]) || !onto(quad[i].v, high, top, partHigh, vs[i]))
            return false;
    }
    for (int i = 0; i < 4; ++i) quad[i].u = us[i], quad[i].v = vs[i];
    return true;
}

bool fullyTransparent(const Vertex (&quad)[4]) {
    return quad[0].color.a == 0 && quad[1].color.a == 0 && quad[2].color.a == 0 && quad[3].color.a == 0;
}

}  // namespace

// Walks the command list ahead of drawing, through the same levels and clips, so that each quad's
// texture is resolved (decoding a picture's pixels the first time) and its vertices are final
// before any of them go to the buffer.
void Gles2Device::prepareQuads(const std::vector<RenderCommand>& commands) {
    staging_.clear();
    stagedQuads_.clear();
    const Level& now = levels_.back();
    plans_.assign(1, Plan{now.pointsWide, now.pointsHigh, float(now.pixelsWide) / now.pointsWide,
                          now.firstClip, now.discard});
    planClips_.assign(clips_.begin(), clips_.end());
    for (const RenderCommand& command : commands) {
        const Plan plan = plans_.back();
        switch (command.type) {
            case RenderCommand::Type::Quad: {
                Rect bounds = reachable(plan.pointsWide, plan.pointsHigh, planClips_, plan.firstClip);
                bool drawn = !plan.discard && stageQuad(command, bounds, plan.pixelsPerPoint);
                if (!drawn) stagedQuads_.push_back(StagedQuad{kNoTexture, command.blend});
                break;
            }
            case RenderCommand::Type::PushScissor:
                planClips_.push_back(command.rect);
                break;
            case RenderCommand::Type::PopScissor:
                if (planClips_.size() > plan.firstClip) planClips_.pop_back();
                break;
            case RenderCommand::Type::BeginTarget: {
                Texture* target = command.texture;
                Plan inner = plan;
                inner.firstClip = planClips_.size();
                if (!target || target->kind() != Texture::Kind::Target || !ensureTarget(*target)) {
                    inner.discard = true;
                } else {
                    inner = Plan{float(target->pixelsWide()), float(target->pixelsHigh()),
                                 float(texelsWide(*target)) / float(std::max(target->pixelsWide(), 1)),
                                 planClips_.size(), false};
                }
                plans_.push_back(inner);
                break;
            }
            case RenderCommand::Type::EndTarget:
                if (plans_.size() > 1) {
                    planClips_.resize(plan.firstClip);
                    plans_.pop_back();
                }
                break;
            case RenderCommand::Type::ColorMask:
            case RenderCommand::Type::Clear:
            case RenderCommand::Type::ColourScale:
                break;
        }
    }
    if (staging_.empty()) return;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging_.size() * sizeof(Vertex)), staging_.data(),
                 GL_STREAM_DRAW);
    vertexBase_ = 0;
    setVertexPointers(0);
}

// Resolves the quad's texture and appends its vertices, cut down to what shows; false if it is
// left out.
bool Gles2Device::stageQuad(const RenderCommand& command, const Rect& bounds, float pixelsPerPoint) {
    Vertex quad[4];
    std::copy(std::begin(command.quad), std::end(command.quad), quad);
    bool saving = settings_.savingFill;
    bool ignoresTransparent = blendIgnoresTransparent(command.blend);
    if (saving && (missesOrFlat(quad, bounds) || (ignoresTransparent && fullyTransparent(quad)))) {
        ++counts_.quadsLeftOut;
        return false;
    }
    unsigned int texture = textureFor(command.texture);
    Texture* picture = command.texture;
    bool plainPicture = picture && picture->kind() != Texture::Kind::Target && !picture->isPlaceholder() &&
                        picture->visibleAreaKnown && texture == picture->gpuHandle;
    if (saving && plainPicture) {
        const VisibleArea& area = picture->visibleArea;
        Color4B solid;
        if (ignoresTransparent && area.isEmpty()) {
            ++counts_.quadsLeftOut;
            return false;
        }
        if (area.solid && quad[0].color == quad[1].color && quad[0].color == quad[2].color &&
            quad[0].color == quad[3].color && solidTint(area.colour, quad[0].color, solid)) {
            for (Vertex& vertex : quad) vertex.color = solid;
            texture = whiteTexture_;
            ++counts_.quadsSolid;
        } else if (ignoresTransparent) {
            QuadTrim trim = trimToVisible(quad, area, picture->pixelsWide(), picture->pixelsHigh());
            if (trim == QuadTrim::NothingShows) {
                ++counts_.quadsLeftOut;
                return false;
            }
            counts_.quadsTrimmed += trim == QuadTrim::Trimmed;
        }
    }
    if (plainPicture && texture == picture->gpuHandle &&
        (picture->gpuWide != picture->pixelsWide() || picture->gpuHigh != picture->pixelsHigh())) {
        if (!mapOntoHeldPart(quad, *picture)) {
            // This quad samples beyond the part kept: the whole picture from now on. The part's
            // texture may serve quads staged before this one, so it goes once the list is drawn.
            retiredTextures_.push_back(picture->gpuHandle);
            if (boundTexture_ == picture->gpuHandle) boundTexture_ = kNoTexture;
            forgetHandles(*picture);
            picture->wholePictureWanted = true;
            texture = textureFor(picture);
        }
    }
    ++counts_.quadsDrawn;
    BlendFunc blend = command.blend;
    float pixels = quadAreaWithin(quad, bounds) * pixelsPerPoint * pixelsPerPoint;
    // A picture opaque in every texel, drawn fully opaque with straight alpha, replaces what lies
    // below exactly (source times 1 plus target times 0): drawn without blending, which the
    // rasteriser does without reading the target. Only large ones: the change of state may cost a
    // draw call, worth it for a background but not for a button among others of its picture.
    if (saving && plainPicture && picture->visibleArea.opaque && blend == BlendFunc::alphaStraight() &&
        pixels >= kOpaqueWorthPixels && quad[0].color.a == 255 && quad[1].color.a == 255 &&
        quad[2].color.a == 255 && quad[3].color.a == 255) {
        blend = kReplace;
        ++counts_.quadsOpaque;
    }
    counts_.quadPixels += double(pixels);
    staging_.insert(staging_.end(), std::begin(quad), std::end(quad));
    bool oneColour =
        quad[0].color == quad[1].color && quad[0].color == quad[2].color && quad[0].color == quad[3].color;
    const bool white = oneColour && quad[0].color == Color4B{255, 255, 255, 255};
    stagedQuads_.push_back(StagedQuad{texture, blend,
                                      texture == whiteTexture_ && oneColour && programs_[kSolid].id,
                                      texture != whiteTexture_ && white});
    return true;
}

void Gles2Device::execute(const std::vector<RenderCommand>& commands) {
    if (settings_.replayTargets && !replaying_ && !runningDeferred_) journal(commands);
    if (deferIfWaiting(commands)) return;
    if (!ready_ || commands.empty()) return;
    applyBaseState();
    prepareQuads(commands);
    Batch batch;
    std::size_t quadCommand = 0;
    int quadIndex = 0;
    auto drawPending = [&] {
        if (batch.quads > 0) drawBatch(batch);
        batch.quads = 0;
    };
    for (const RenderCommand& command : commands) {
        bool discarding = levels_.back().discard;
        switch (command.type) {
            case RenderCommand::Type::Quad: {
                const StagedQuad& staged = stagedQuads_[quadCommand++];
                if (discarding || staged.texture == kNoTexture) break;
                unsigned int texture = staged.texture;
                BlendFunc blend = staged.blend;
                int quad = quadIndex++;
                if (batch.quads > 0 &&
                    (texture != batch.texture || !(blend == batch.blend) || staged.solid != batch.solid))
                    drawPending();
                if (batch.quads == 0) batch = Batch{texture, blend, quad, 0, staged.solid, true};
                batch.untinted = batch.untinted && staged.untinted;  // a tinted one tints them all
                ++batch.quads;
                break;
            }
            case RenderCommand::Type::PushScissor:
                drawPending();
                clips_.push_back(command.rect);
                applyClip();
                break;
            case RenderCommand::Type::PopScissor:
                drawPending();
                if (clips_.size() > levels_.back().firstClip) clips_.pop_back();
                applyClip();
                break;
            case RenderCommand::Type::ColorMask:
                drawPending();
                std::copy(std::begin(command.mask), std::end(command.mask), colourMask_);
                glColorMask(command.mask[0], command.mask[1], command.mask[2], command.mask[3]);
                break;
            case RenderCommand::Type::Clear: {
                drawPending();
                if (discarding) break;
                float scale = levelColourScale();
                glClearColor(command.clearColor.r * scale, command.clearColor.g * scale,
                             command.clearColor.b * scale, command.clearColor.a);
                glClear(GL_COLOR_BUFFER_BIT);
                break;
            }
            case RenderCommand::Type::ColourScale:
                drawPending();
                screenColourScale_ = command.scale;
                if (levels_.size() == 1) applyLevelUniforms();
                break;
            case RenderCommand::Type::BeginTarget:
                drawPending();
                beginTarget(command.texture);
                break;
            case RenderCommand::Type::EndTarget:
                drawPending();
                endTarget();
                break;
        }
    }
    drawPending();
    screenColourScale_ = 1.0f;  // for this list only; the next one sets its level's uniforms again
    for (unsigned int retired : retiredTextures_) glDeleteTextures(1, &retired);
    retiredTextures_.clear();
    if (settings_.replayTargets && !replaying_ && !runningDeferred_ && levels_.size() == 1 &&
        int(journal_.size()) > settings_.replayLimit)
        snapshotTargets();
}

void Gles2Device::drawBatch(const Batch& batch) {
    useProgram(programFor(batch));
    if (batch.texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        boundTexture_ = batch.texture;
    }
    if (!(batch.blend == boundBlend_)) {
        if (batch.blend == kReplace) {
            glDisable(GL_BLEND);
        } else {
            if (boundBlend_ == kReplace) glEnable(GL_BLEND);
            if (batch.blend == BlendFunc::alphaStraight()) {
                // Colour as asked; alpha composited "over" (one, one minus source alpha), so that an
                // opaque render target stays opaque under translucent drawing.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glBlendFunc(batch.blend.src, batch.blend.dst);
            }
        }
        boundBlend_ = batch.blend;
    }
    int first = batch.firstQuad;
    int remaining = batch.quads;
    while (remaining > 0) {
        if (first < vertexBase_ ||
            first + std::min(remaining, kQuadsPerRange) > vertexBase_ + kQuadsPerRange) {
            vertexBase_ = first;
            setVertexPointers(first);
        }
        int count = std::min(remaining, vertexBase_ + kQuadsPerRange - first);
        auto offset = std::size_t(first - vertexBase_) * 6 * sizeof(unsigned short);
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(offset));
        ++drawCalls_;
        first += count;
        remaining -= count;
    }
}

// --- warming up the driver ---

namespace {

// A state in which a program is first drawn (its blend, its texture's kind, its target). Mesa, and
// drivers like it, compile a program's code for each such state at its first draw (llvmpipe: a few
// milliseconds each), so a state met for the first time in a fade (the full black's unblended solid
// quad, say) would compile inside the switch.
struct WarmUpDraw {
    char program;                  // 's'olid, 'u'ntinted or 't'inted: the solid, untinted or sprite program
    BlendFunc blend;               // as drawBatch sets it; kReplace is blending off
    int textureWide, textureHigh;  // the texture's sides: a power of two or not
    bool intoTarget;               // into a render target, else onto the screen
    bool alphaOnly;                // only the alpha channel open, as a canvas is stamped
    bool scaled;                   // the program's scaled twin, as a fade draws the screen
};

// The most needed first: the fade's black and the screen as a fade draws it (the frames before
// a first tap have drawn the plain programs' states of that screen already), then pictures as
// screens and canvases draw them.
// clang-format off
constexpr WarmUpDraw kWarmUps[] = {
    {'s', kReplace,                    1, 1, false, false, false},
    {'u', BlendFunc::alphaStraight(),  3, 3, false, false, true},
    {'u', BlendFunc::alphaStraight(),  4, 3, false, false, true},
    {'u', BlendFunc::alphaStraight(),  3, 4, false, false, true},
    {'u', BlendFunc::alphaStraight(),  4, 4, false, false, true},
    {'u', kReplace,                    4, 3, false, false, true},
    {'u', kReplace,                    3, 3, false, false, true},
    {'s', BlendFunc::alphaStraight(),  1, 1, false, false, true},
    {'t', BlendFunc::alphaStraight(),  3, 3, false, false, true},
    {'t', BlendFunc::alphaStraight(),  4, 3, false, false, true},
    {'t', BlendFunc::alphaStraight(),  3, 4, false, false, true},
    {'t', BlendFunc::alphaStraight(),  4, 4, false, false, true},
    {'s', kReplace,                    1, 1, false, false, true},
    {'u', BlendFunc::alphaStraight(),  3, 3, false, false, false},
    {'u', BlendFunc::alphaStraight(),  4, 3, false, false, false},
    {'u', BlendFunc::alphaStraight(),  3, 4, false, false, false},
    {'u', BlendFunc::alphaStraight(),  4, 4, false, false, false},
    {'u', kReplace,                    4, 3, false, false, false},
    {'u', kReplace,                    3, 3, false, false, false},
    {'s', BlendFunc::alphaStraight(),  1, 1, false, false, false},
    {'t', BlendFunc::alphaStraight(),  3, 3, false, false, false},
    {'t', BlendFunc::alphaStraight(),  4, 3, false, false, false},
    {'t', BlendFunc::alphaStraight(),  3, 4, false, false, false},
    {'t', BlendFunc::alphaStraight(),  4, 4, false, false, false},
    {'t', BlendFunc::additive(),       4, 4, false, false, false},
    {'u', BlendFunc::alphaStraight(),  4, 3, true,  false, false},
    {'u', BlendFunc::alphaStraight(),  3, 3, true,  false, false},
    {'t', BlendFunc::alphaStraight(),  4, 3, true,  false, false},
    {'t', BlendFunc::alphaStraight(),  3, 3, true,  false, false},
    {'t', BlendFunc::zeroZero(),       4, 4, true,  true,  false},
};
// clang-format on

}  // namespace

int Gles2Device::warmUpsLeft() const {
    if (!ready_) return 0;
    int states = int(std::size(kWarmUps) - std::min(warmUpsDone_, std::size(kWarmUps)));
    return states + (settings_.spareTargets > 0 && !canvasSpareMade_ ? 1 : 0);
}

bool Gles2Device::warmUp() {
    if (warmUpsLeft() == 0) return false;
    if (warmUpsDone_ < std::size(kWarmUps)) {
        if (warmUpsDone_ == 0) makeWarmUpObjects();
        drawWarmUp(warmUpsDone_++);
        if (warmUpsDone_ == std::size(kWarmUps)) deleteWarmUpObjects();
    } else {
        makeCanvasSpare();
    }
    return warmUpsLeft() > 0;
}

void Gles2Device::makeCanvasSpare() {
    canvasSpareMade_ = true;
    // The texels of a render texture of the visible size in whole points, as a screen makes its
    // canvas (RenderTexture::create(int(width), int(height))).
    const Level& screen = levels_.front();
    if (screen.pointsWide <= 1.0f && screen.pointsHigh <= 1.0f) return;  // no frame yet: no size known
    const float scale = settings_.contentScale;
    int wide = std::max(1, int(std::lround(float(int(screen.pointsWide)) * scale)));
    int high = std::max(1, int(std::lround(float(int(screen.pointsHigh)) * scale)));
    for (const SpareTarget& spare : spareTargets_) {
        if (spare.wide == wide && spare.high == high && spare.generation == generation_) return;
    }
    unsigned int texture = createTexture(wide, high, nullptr, false);
    unsigned int framebuffer = texture ? createFramebuffer(texture) : 0;
    if (!framebuffer) {
        if (texture) glDeleteTextures(1, &texture);
        return;  // the canvas makes its own target then, as without a spare
    }
    // Cleared now, so that the driver gives the texture its memory here rather than at the
    // canvas's first painting (which clears it again, as it does any spare).
    clearFramebuffer(framebuffer);
    keepSpare(SpareTarget{texture, framebuffer, wide, high, generation_});
}

void Gles2Device::makeWarmUpObjects() {
    for (int i = 0; i < 4; ++i) warmUpTextures_[i] = createTexture(i & 1 ? 4 : 3, i & 2 ? 4 : 3, nullptr);
    warmUpTarget_ = createTexture(4, 4, nullptr);
    warmUpFramebuffer_ = warmUpTarget_ ? createFramebuffer(warmUpTarget_) : 0;
}

void Gles2Device::deleteWarmUpObjects() {
    if (warmUpFramebuffer_) glDeleteFramebuffers(1, &warmUpFramebuffer_);
    if (warmUpTarget_) glDeleteTextures(1, &warmUpTarget_);
    for (unsigned int& texture : warmUpTextures_) {
        if (texture) glDeleteTextures(1, &texture);
        if (texture && texture == boundTexture_) boundTexture_ = kNoTexture;
        texture = 0;
    }
    warmUpTarget_ = warmUpFramebuffer_ = 0;
}

void Gles2Device::drawWarmUp(std::size_t step) {
    const WarmUpDraw& draw = kWarmUps[step];
    const bool solid = draw.program == 's';
    unsigned int texture =
        solid ? whiteTexture_
              : warmUpTextures_[(draw.textureWide == 4 ? 1 : 0) + (draw.textureHigh == 4 ? 2 : 0)];
    unsigned int framebuffer = draw.intoTarget ? warmUpFramebuffer_ : 0;
    if (texture && (!draw.intoTarget || framebuffer)) {
        // It writes nothing: every fragment is outside an empty scissor box, and the quad has no
        // area. The driver compiles at the draw, before it finds that out.
        glBindFramebuffer(GL_FRAMEBUFFER, draw.intoTarget ? framebuffer : settings_.screenFramebuffer);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
        bool rgb = !draw.alphaOnly;
        glColorMask(rgb, rgb, rgb, GL_TRUE);
        const int first = draw.scaled ? kScaledSprite : kSprite;
        const Program& own = programs_[first + (solid ? kSolid : draw.program == 'u' ? kUntinted : kSprite)];
        unsigned int program = own.id ? own.id : programs_[first].id;
        glUseProgram(program);
        boundProgram_ = program;
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture_ = texture;
        if (draw.blend == kReplace) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            if (draw.blend == BlendFunc::alphaStraight())
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFunc(draw.blend.src, draw.blend.dst);
        }
        boundBlend_ = draw.blend;
        const Vertex still[4] = {};
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof still), still, GL_STREAM_DRAW);
        vertexBase_ = 0;
        setVertexPointers(0);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    }
    // Back to the state drawing left: the mask as last asked for, the level's framebuffer and clip.
    glColorMask(colourMask_[0], colourMask_[1], colourMask_[2], colourMask_[3]);
    if (!levels_.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, levels_.back().framebuffer);
        applyClip();
    }
}

// --- levels: the screen and render targets ---

void Gles2Device::enterLevel(const Level& level) {
    glBindFramebuffer(GL_FRAMEBUFFER, level.framebuffer);
    glViewport(0, 0, level.pixelsWide, level.pixelsHigh);
    projection_[0] = 2.0f / level.pointsWide;
    projection_[1] = 2.0f / level.pointsHigh;
    applyLevelUniforms();
    applyClip();
}

float Gles2Device::levelColourScale() const {
    // Render targets keep their pixels: a canvas painted during a fade is not darkened by it.
    return levels_.size() == 1 ? screenColourScale_ : 1.0f;
}

void Gles2Device::applyLevelUniforms() {
    for (Program& program : programs_) program.stale = true;
}

Gles2Device::Program& Gles2Device::programFor(const Batch& batch) {
    if (settings_.scaledProgramsAlways) {
        Program& solid = programs_[kScaledSolid];
        return batch.solid && solid.id ? solid : programs_[kScaledSprite];
    }
    const int first = levelColourScale() != 1.0f ? kScaledSprite : kSprite;
    Program& own = programs_[first + (batch.solid ? kSolid : batch.untinted ? kUntinted : kSprite)];
    return own.id ? own : programs_[first];  // the sprite one draws the others' quads the same
}

void Gles2Device::useProgram(Program& program) {
    if (program.id != boundProgram_) {
        glUseProgram(program.id);
        boundProgram_ = program.id;
    }
    if (!program.stale) return;
    glUniform4f(program.projectionLocation, projection_[0], projection_[1], projection_[2], projection_[3]);
    if (program.colourScaleLocation >= 0) {
        float scale = levelColourScale();
        glUniform4f(program.colourScaleLocation, scale, scale, scale, 1.0f);
    }
    program.stale = false;
}

void Gles2Device::applyClip() {
    const Level& level = levels_.back();
    if (clips_.size() <= level.firstClip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    float x0 = clips_[level.firstClip].minX(), y0 = clips_[level.firstClip].minY();
    float x1 = clips_[level.firstClip].maxX(), y1 = clips_[level.firstClip].maxY();
    for (std::size_t i = level.firstClip + 1; i < clips_.size(); ++i) {
        x0 = std::max(x0, clips_[i].minX());
        y0 = std::max(y0, clips_[i].minY());
        x1 = std::min(x1, clips_[i].maxX());
        y1 = std::min(y1, clips_[i].maxY());
    }
    float scaleX = float(level.pixelsWide) / level.pointsWide;
    float scaleY = float(level.pixelsHigh) / level.pointsHigh;
    int left = int(std::lround(x0 * scaleX)), bottom = int(std::lround(y0 * scaleY));
    int right = int(std::lround(x1 * scaleX)), top = int(std::lround(y1 * scaleY));
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
}

void Gles2Device::beginTarget(Texture* target) {
    Level level;
    level.firstClip = clips_.size();
    if (!target || target->kind() != Texture::Kind::Target || !ensureTarget(*target)) {
        // Drawing meant for a target that cannot exist must not land on whatever lies outside it.
        level = levels_.back();
        level.target = nullptr;
        level.discard = true;
        level.firstClip = clips_.size();
    } else {
        level.target = target;
        level.framebuffer = target->gpuFramebuffer;
        level.pixelsWide = texelsWide(*target);
        level.pixelsHigh = texelsHigh(*target);
        level.pointsWide = float(target->pixelsWide());
        level.pointsHigh = float(target->pixelsHigh());
    }
    levels_.push_back(level);
    enterLevel(levels_.back());
    // Here the clear joins the drawing into the target that follows, at no cost of its own.
    if (!level.discard) zeroIfPending(*target);
}

void Gles2Device::endTarget() {
    if (levels_.size() < 2) return;
    Level finished = levels_.back();
    levels_.pop_back();
    clips_.resize(finished.firstClip);
    if (settings_.copyTargetsAtEnd && finished.target && !finished.discard)
        copyTargetToMemory(*finished.target);
    enterLevel(levels_.back());
}

// --- textures ---

bool Gles2Device::isCurrent(const Texture& texture) const {
    return texture.gpuGeneration == generation_ && texture.gpuHandle != 0;
}

unsigned int Gles2Device::textureFor(Texture* texture) {
    if (!texture) return whiteTexture_;
    if (texture->kind() == Texture::Kind::Target) {
        if (!ensureTarget(*texture)) return placeholderTexture_;
        zeroIfPending(*texture);
        return texture->gpuHandle;
    }
    if (texture->isPlaceholder()) return placeholderTexture_;
    texture->lastDrawn = TextureCache::instance().frameTick();
    if (!isCurrent(*texture)) uploadPicture(*texture);
    return texture->isPlaceholder() ? placeholderTexture_ : texture->gpuHandle;
}

unsigned int Gles2Device::uploadPart(const std::uint8_t* texels, int pictureWide, const TexelRect& part) {
    // GLES2 and WebGL 1 have no unpack row length: the rows are copied out first, into memory left
    // uncleared (every byte of it is copied over; clearing it first cost a pass over the part).
    std::size_t rowBytes = std::size_t(part.width) * 4;
    std::unique_ptr<std::uint8_t[]> rows(new std::uint8_t[rowBytes * std::size_t(part.height)]);
    for (int row = 0; row < part.height; ++row) {
        const std::uint8_t* from =
            texels + (std::size_t(part.y + row) * std::size_t(pictureWide) + std::size_t(part.x)) * 4;
        std::copy(from, from + rowBytes, rows.get() + std::size_t(row) * rowBytes);
    }
    return createTexture(part.width, part.height, rows.get());
}

unsigned int Gles2Device::createPictureTexture(Texture& texture, const DecodedImage& image,
                                               const std::uint8_t* texels, std::size_t& bytes) {
    TexelRect kept = keptTexels(image.visible, image.width, image.height);
    TexelRect held{0, 0, image.width, image.height};
    unsigned int handle = 0;
    if (settings_.savingFill && image.visible.solid) {
        // Every sample of a picture of one colour is that colour: one texel says it all.
        handle = createTexture(1, 1, image.visible.colour);
        bytes = 4;
    } else if (keepsOnlyShownPart(texture, image.visible, image.width, image.height)) {
        // Mostly transparent: only what a quad cut down to the shown texels samples.
        handle = uploadPart(texels, image.width, kept);
        held = kept;
        bytes = std::size_t(held.width) * std::size_t(held.height) * 4;
    } else {
        handle = createTexture(image.width, image.height, texels);
        bytes = std::size_t(held.width) * std::size_t(held.height) * 4;
    }
    texture.gpuLeft = held.x;
    texture.gpuTop = held.y;
    texture.gpuWide = held.width;
    texture.gpuHigh = held.height;
    return handle;
}

bool Gles2Device::keepsOnlyShownPart(const Texture& texture, const VisibleArea& area, int wide,
                                     int high) const {
    TexelRect kept = keptTexels(area, wide, high);
    return settings_.savingFill && !texture.wholePictureWanted && !area.isEmpty() &&
           std::int64_t(kept.width) * kept.height * 4 <= std::int64_t(wide) * high * 3;
}

void Gles2Device::uploadPicture(Texture& texture) {
    std::string fault;
    unsigned int handle = 0;
    DecodedImage image;
    if (texture.kind() == Texture::Kind::Pixels) {
        std::size_t expected = std::size_t(std::max(texture.pixelsWide(), 0)) *
                               std::size_t(std::max(texture.pixelsHigh(), 0)) * 4;
        if (expected == 0 || texture.pixels().size() != expected) {
            fault = "pixel data does not match its size";
        } else {
            image.width = texture.pixelsWide();
            image.height = texture.pixelsHigh();
            image.visible = findVisibleArea(texture.pixels().data(), image.width, image.height);
        }
    } else {
        // Drawn before the loader brought it: its pixels now, whatever the frame's budget.
        PictureLoader::instance().decodeNow(texture, image, fault);
        dropPartialUpload(texture);
    }
    if (image.width > 0 && image.height > 0) {
        auto start = std::chrono::steady_clock::now();
        ++counts_.decodes;
        counts_.decodedBytes += (long long)image.width * image.height * 4;
        const std::uint8_t* texels =
            texture.kind() == Texture::Kind::Pixels ? texture.pixels().data() : image.rgba.data();
        std::size_t bytes = 0;
        handle = createPictureTexture(texture, image, texels, bytes);
        counts_.textureBytes += (long long)bytes;
        texture.visibleArea = image.visible;
        texture.visibleAreaKnown = true;
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (handle && texture.kind() == Texture::Kind::Picture)
            TextureCache::instance().noteUploaded(texture, bytes, seconds);
    }
    if (!handle) {
        if (fault.empty()) fault = "the driver refused the texture";
        reportFileFault(describe(texture), fault);
        texture.markPlaceholder();
        texture.visibleAreaKnown = false;
        return;
    }
    texture.gpuHandle = handle;
    texture.gpuFramebuffer = 0;
    texture.gpuGeneration = generation_;
}

int Gles2Device::texelsWide(const Texture& target) const {
    const float scale = target.hasOwnTexelSize() ? 1.0f : settings_.contentScale;
    return std::max(1, int(std::lround(float(target.pixelsWide()) * scale)));
}

int Gles2Device::texelsHigh(const Texture& target) const {
    const float scale = target.hasOwnTexelSize() ? 1.0f : settings_.contentScale;
    return std::max(1, int(std::lround(float(target.pixelsHigh()) * scale)));
}

bool Gles2Device::ensureTarget(Texture& target) {
    if (isCurrent(target) && target.gpuFramebuffer) return true;
    if (!ready_) return false;
    int width = texelsWide(target), height = texelsHigh(target);
    std::vector<std::uint8_t>& kept = target.retainedPixels();
    bool restoring = kept.size() == std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 4;
    // With uploads checked once a frame (each glGetError waits for the GPU process), the target's
    // texture is not asked about either: storage that failed leaves the framebuffer incomplete,
    // which its completeness check finds, and the error flag it left is then cleared here, so that
    // no later check blames a picture for it.
    ErrorCheck check = settings_.checkUploadsOncePerFrame ? ErrorCheck::Later : ErrorCheck::Now;
    unsigned int texture = 0, framebuffer = 0;
    if (restoring) {
        texture = createTexture(width, height, kept.data(), true, check);
    } else if (!takeSpare(width, height, texture, framebuffer)) {
        // Made without texels: the clear that a new target owes (below) fills it on the
        // rasteriser, with the drawing that follows, instead of a copy of zeros here.
        texture = createTexture(width, height, nullptr, false, check);
    }
    if (texture && !framebuffer) framebuffer = createFramebuffer(texture);
    if (framebuffer && !restoring) zeroPending_.push_back(&target);  // it starts transparent black
    if (!framebuffer) {
        if (check == ErrorCheck::Later) {
            for (int flags = 0; flags < 16 && glGetError() != GL_NO_ERROR;) ++flags;
        }
        if (texture) glDeleteTextures(1, &texture);
        if (target.gpuGeneration != generation_) {
            log("render texture %dx%d: cannot draw into it", width, height);
            target.gpuGeneration = generation_;  // logged once per context
        }
        target.gpuHandle = 0;
        target.gpuFramebuffer = 0;
        return false;
    }
    target.gpuHandle = texture;
    target.gpuFramebuffer = framebuffer;
    target.gpuGeneration = generation_;
    // The copy in memory only matters until the content is back on the device, unless every
    // end of drawing refreshes it anyway or a replay will start from it again.
    if (!settings_.copyTargetsAtEnd && !settings_.replayTargets) std::vector<std::uint8_t>().swap(kept);
    trackTarget(&target);
    return true;
}

void Gles2Device::trackTarget(Texture* target) {
    if (std::find(targets_.begin(), targets_.end(), target) == targets_.end()) targets_.push_back(target);
}

bool Gles2Device::takeSpare(int wide, int high, unsigned int& texture, unsigned int& framebuffer) {
    for (auto spare = spareTargets_.rbegin(); spare != spareTargets_.rend(); ++spare) {
        if (spare->wide != wide || spare->high != high || spare->generation != generation_) continue;
        texture = spare->texture;
        framebuffer = spare->framebuffer;
        spareTargets_.erase(std::next(spare).base());
        return true;
    }
    return false;
}

void Gles2Device::keepSpare(const SpareTarget& spare) {
    spareTargets_.push_back(spare);
    if (spareTargets_.size() > std::size_t(std::max(settings_.spareTargets, 0))) {
        deleteSpare(spareTargets_.front());
        spareTargets_.erase(spareTargets_.begin());
    }
}

void Gles2Device::deleteSpare(const SpareTarget& spare) {
    if (!ready_ || spare.generation != generation_) return;
    glDeleteFramebuffers(1, &spare.framebuffer);
    glDeleteTextures(1, &spare.texture);
}

void Gles2Device::zeroIfPending(Texture& target) {
    auto pending = std::find(zeroPending_.begin(), zeroPending_.end(), &target);
    if (pending == zeroPending_.end()) return;
    zeroPending_.erase(pending);
    if (!ready_ || !isCurrent(target) || !target.gpuFramebuffer) return;
    clearFramebuffer(target.gpuFramebuffer);
}

void Gles2Device::clearFramebuffer(unsigned int framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(colourMask_[0], colourMask_[1], colourMask_[2], colourMask_[3]);
    glBindFramebuffer(GL_FRAMEBUFFER, levels_.back().framebuffer);
    applyClip();
}

void Gles2Device::copyTargetToMemory(Texture& target) {
    if (!isCurrent(target) || !target.gpuFramebuffer) return;
    zeroIfPending(target);
    ++targetReadBacks_;
    readFramebuffer(target.gpuFramebuffer, texelsWide(target), texelsHigh(target), false,
                    target.retainedPixels());
}

void Gles2Device::forgetHandles(Texture& texture) {
    texture.gpuHandle = 0;
    texture.gpuFramebuffer = 0;
    texture.gpuGeneration = 0;
}

void Gles2Device::dropPartialUpload(Texture& texture) {
    if (ready_ && texture.gpuPartialHandle && texture.gpuPartialGeneration == generation_)
        glDeleteTextures(1, &texture.gpuPartialHandle);
    texture.gpuPartialHandle = 0;
    texture.gpuPartialGeneration = 0;
}

bool Gles2Device::uploadPictureRows(Texture& texture, const DecodedImage& image, int firstRow, int rows) {
    // Its upload is checked at once: an error left by an unchecked one must not be blamed on it.
    checkUploads(uploadsToCheck_);
    checkUploads(uncheckedUploads_);
    if (!ready_ || texture.kind() != Texture::Kind::Picture || image.width <= 0 || image.height <= 0 ||
        firstRow < 0 || rows <= 0 || firstRow + rows > image.height ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return false;
    std::size_t bytes = std::size_t(image.width) * std::size_t(image.height) * 4;
    if (firstRow == 0 && settings_.savingFill &&
        (image.visible.solid || keepsOnlyShownPart(texture, image.visible, image.width, image.height))) {
        // One texel, or only the shown part of a mostly transparent picture: small, made at once.
        unsigned int handle = createPictureTexture(texture, image, image.rgba.data(), bytes);
        if (!handle) return false;
        madeBytesSinceFrame_ += bytes;
        dropPartialUpload(texture);
        if (texture.gpuHandle && texture.gpuGeneration == generation_)
            glDeleteTextures(1, &texture.gpuHandle);
        texture.gpuHandle = handle;
        texture.gpuFramebuffer = 0;
        texture.gpuGeneration = generation_;
        notePictureUploaded(texture, image, bytes);
        return true;
    }
    if (firstRow == 0) {
        dropPartialUpload(texture);
        texture.gpuPartialHandle = createTexture(image.width, image.height, nullptr, false);
        texture.gpuPartialGeneration = generation_;
        if (!texture.gpuPartialHandle) return false;
        madeBytesSinceFrame_ += bytes;
    } else if (!texture.gpuPartialHandle || texture.gpuPartialGeneration != generation_) {
        return false;
    }
    const std::uint8_t* strip = image.rgba.data() + std::size_t(firstRow) * std::size_t(image.width) * 4;
    if (!uploadRows(texture.gpuPartialHandle, firstRow, image.width, rows, strip)) {
        dropPartialUpload(texture);
        return false;
    }
    if (firstRow + rows < image.height) return true;
    // Complete: from now on it is the picture's texture, all of it.
    if (texture.gpuHandle && texture.gpuGeneration == generation_) glDeleteTextures(1, &texture.gpuHandle);
    texture.gpuLeft = 0;
    texture.gpuTop = 0;
    texture.gpuWide = image.width;
    texture.gpuHigh = image.height;
    texture.gpuHandle = texture.gpuPartialHandle;
    texture.gpuFramebuffer = 0;
    texture.gpuGeneration = generation_;
    texture.gpuPartialHandle = 0;
    texture.gpuPartialGeneration = 0;
    notePictureUploaded(texture, image, bytes);
    return true;
}

void Gles2Device::notePictureUploaded(Texture& texture, const DecodedImage& image, std::size_t bytes) {
    notePictureUploaded(texture, image.width, image.height, &image.visible, bytes);
}

void Gles2Device::notePictureUploaded(Texture& texture, int wide, int high, const VisibleArea* area,
                                      std::size_t bytes) {
    ++counts_.decodes;
    counts_.decodedBytes += (long long)wide * high * 4;
    counts_.textureBytes += (long long)bytes;
    texture.visibleArea = area ? *area : VisibleArea();
    texture.visibleAreaKnown = area != nullptr;
    TextureCache::instance().noteUploaded(texture, bytes, 0.0);
}

TexelRect Gles2Device::texelsToHold(const Texture& texture, const VisibleArea* area, int wide,
                                    int high) const {
    if (!area) return TexelRect{0, 0, wide, high};
    if (settings_.savingFill && area->solid) return TexelRect{};
    if (keepsOnlyShownPart(texture, *area, wide, high)) return keptTexels(*area, wide, high);
    return TexelRect{0, 0, wide, high};
}

bool Gles2Device::uploadPlatformPicture(Texture& texture, const PlatformPicture& picture) {
    if (!ready_) return false;
    if (texture.kind() != Texture::Kind::Picture) return true;
    const VisibleArea* area = picture.areaKnown ? &picture.area : nullptr;
    TexelRect held = picture.part;
    unsigned int handle = 0;
    std::size_t bytes = 0;
    ErrorCheck check =
        settings_.checkUploadsOncePerFrame && !uploadErrorSeen_ ? ErrorCheck::Later : ErrorCheck::Now;
    if (area && settings_.savingFill && area->solid) {
        // Drawn from its colour alone, as a picture of one colour decoded here is.
        handle = createTexture(1, 1, area->colour, true, check);
        held = TexelRect{0, 0, picture.width, picture.height};
        bytes = 4;
    } else if (PlatformPictureDecoder* decoder = PlatformPictureDecoder::current();
               decoder && picture.id != 0 && held.width > 0 && held.height > 0) {
        if (!decoder->canUploadNow(picture.id)) return false;  // a later frame
        PlatformPictureDecoder::Upload upload = PlatformPictureDecoder::Upload::Failed;
        handle = createTextureFilledBy(
            [&] {
                upload = decoder->uploadToBoundTexture(picture.id);
                return upload == PlatformPictureDecoder::Upload::Done;
            },
            check);
        if (upload == PlatformPictureDecoder::Upload::ContextLost) return false;  // again once it is back
        bytes = std::size_t(held.width) * std::size_t(held.height) * 4;
    }
    if (!handle) {
        reportFileFault(describe(texture), "the decoded picture could not be uploaded");
        texture.markPlaceholder();
        texture.visibleAreaKnown = false;
        return true;
    }
    madeBytesSinceFrame_ += bytes;
    dropPartialUpload(texture);
    if (texture.gpuHandle && texture.gpuGeneration == generation_) glDeleteTextures(1, &texture.gpuHandle);
    texture.gpuLeft = held.x;
    texture.gpuTop = held.y;
    texture.gpuWide = held.width;
    texture.gpuHigh = held.height;
    texture.gpuHandle = handle;
    texture.gpuFramebuffer = 0;
    texture.gpuGeneration = generation_;
    notePictureUploaded(texture, picture.width, picture.height, area, bytes);
    if (check == ErrorCheck::Later) uncheckedUploads_.push_back(&texture);
    return true;
}

void Gles2Device::checkUploads(std::vector<Texture*>& uploads) {
    if (uploads.empty()) return;
    std::vector<Texture*> unchecked;
    unchecked.swap(uploads);
    GLenum error = ready_ ? glGetError() : GL_NO_ERROR;
    // WebGL's way of saying the context is gone: its own handling loads every picture again.
    constexpr GLenum kContextLostWebgl = 0x9242;
    if (error == GL_NO_ERROR || error == kContextLostWebgl) return;
    // GL may hold one error flag per kind: all of them are this check's.
    for (int more = 0; more < 16 && glGetError() != GL_NO_ERROR;) ++more;
    uploadErrorSeen_ = true;
    std::string names;
    for (Texture* texture : unchecked) {
        names += (names.empty() ? "" : ", ") + describe(*texture);
        if (texture->gpuGeneration == generation_ && texture->gpuHandle)
            glDeleteTextures(1, &texture->gpuHandle);
        if (boundTexture_ == texture->gpuHandle) boundTexture_ = kNoTexture;
        forgetHandles(*texture);
        TextureCache::instance().noteReleased(*texture);
        PictureLoader::instance().request(*texture);
    }
    log("gles2: GL error 0x%04x after uploading %s; loaded again, each upload checked from now on",
        unsigned(error), names.c_str());
}

void Gles2Device::releaseTexture(Texture& texture) {
    for (std::vector<Texture*>* uploads : {&uncheckedUploads_, &uploadsToCheck_})
        uploads->erase(std::remove(uploads->begin(), uploads->end(), &texture), uploads->end());
    if (waitsFor(&texture)) runDeferred();
    if (texture.kind() == Texture::Kind::Target && !journal_.empty()) forgetInJournal(texture);
    zeroPending_.erase(std::remove(zeroPending_.begin(), zeroPending_.end(), &texture), zeroPending_.end());
    if (ready_ && texture.gpuGeneration == generation_) {
        if (boundTexture_ == texture.gpuHandle) boundTexture_ = kNoTexture;
        if (texture.kind() == Texture::Kind::Target && texture.gpuHandle && texture.gpuFramebuffer &&
            settings_.spareTargets > 0) {
            // For the next target of its size.
            keepSpare(SpareTarget{texture.gpuHandle, texture.gpuFramebuffer, texelsWide(texture),
                                  texelsHigh(texture), generation_});
        } else {
            if (texture.gpuFramebuffer) glDeleteFramebuffers(1, &texture.gpuFramebuffer);
            if (texture.gpuHandle) glDeleteTextures(1, &texture.gpuHandle);
        }
    }
    dropPartialUpload(texture);
    forgetHandles(texture);
    TextureCache::instance().noteReleased(texture);
    targets_.erase(std::remove(targets_.begin(), targets_.end(), &texture), targets_.end());
}

// --- reading back ---

bool Gles2Device::readScreen(int& width, int& height, std::vector<std::uint8_t>& rgba) {
    if (!ready_ || levels_.empty()) return false;
    width = levels_.front().pixelsWide;
    height = levels_.front().pixelsHigh;
    readFramebuffer(settings_.screenFramebuffer, width, height, true, rgba);
    return true;
}

bool Gles2Device::readTarget(Texture& target, std::vector<std::uint8_t>& rgba) {
    if (target.kind() != Texture::Kind::Target) return false;
    if (waitsFor(&target)) runDeferred();
    int width = texelsWide(target), height = texelsHigh(target);
    if (ready_ && isCurrent(target) && target.gpuFramebuffer) {
        zeroIfPending(target);
        readFramebuffer(target.gpuFramebuffer, width, height, true, rgba);
        return true;
    }
    const std::vector<std::uint8_t>& kept = target.retainedPixels();
    if (kept.size() != std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 4) return false;
    rgba = kept;
    flipRows(rgba, width, height);
    return true;
}

bool Gles2Device::readPicture(Texture& picture, std::vector<std::uint8_t>& rgba, int& wide, int& high) {
    if (!ready_ || picture.kind() != Texture::Kind::Picture || !isCurrent(picture) || picture.gpuBytes == 0)
        return false;
    bool oneTexel = picture.gpuBytes == 4 && picture.visibleAreaKnown && picture.visibleArea.solid;
    wide = oneTexel ? 1 : picture.gpuWide;
    high = oneTexel ? 1 : picture.gpuHigh;
    unsigned int framebuffer = createFramebuffer(picture.gpuHandle);
    if (!framebuffer) return false;
    // Texel row 0 is the picture's top row: GL's bottom-up read gives top row first.
    readFramebuffer(framebuffer, wide, high, false, rgba);
    glDeleteFramebuffers(1, &framebuffer);
    return true;
}

// --- a lost context ---

void Gles2Device::contextLost() {
    if (ready_) {
        // A device that replays does not read back here: on the web the context is already gone.
        if (!settings_.copyTargetsAtEnd && !settings_.replayTargets) {
            for (Texture* target : targets_) copyTargetToMemory(*target);
        }
        deleteGlObjects();
    }
    contextVanished();
}

void Gles2Device::contextVanished() {
    uncheckedUploads_.clear();  // every picture loads again after a restore
    uploadsToCheck_.clear();
    spareTargets_.clear();
    zeroPending_.clear();
    for (Texture* target : targets_) forgetHandles(*target);
    TextureCache::instance().deviceLost();
    ready_ = false;
    generation_ = 0;
    levels_.resize(1);
    levels_.front().discard = false;
    clips_.clear();
}

void Gles2Device::contextRestored() {
    if (!init()) return;
    if (settings_.replayTargets) {
        // The journal holds the waiting target work too: its replay carries it out.
        std::vector<RenderCommand> waiting;
        waiting.swap(deferred_);
        deferredTargets_.clear();
        deferredLists_.clear();
        for (RenderCommand& command : waiting) {
            if (command.type == RenderCommand::Type::Quad && command.texture &&
                command.texture->kind() != Texture::Kind::Target)
                command.texture->release();
        }
    }
    std::vector<Texture*> live = targets_;
    for (Texture* target : live) ensureTarget(*target);
    if (settings_.replayTargets) replayJournal();
    TextureCache::instance().deviceRestored();
}

// --- the journal of drawing into targets ---

void Gles2Device::journal(const std::vector<RenderCommand>& commands) {
    for (const RenderCommand& command : commands) {
        using Type = RenderCommand::Type;
        bool inTarget = journalDepth_ > 0;
        if (command.type == Type::BeginTarget) ++journalDepth_;
        if (command.type == Type::EndTarget) journalDepth_ = std::max(0, journalDepth_ - 1);
        if (!inTarget && command.type != Type::BeginTarget && command.type != Type::ColorMask) continue;
        journal_.push_back(command);
        Texture* texture = command.texture;
        if (command.type == Type::Quad && texture && texture->kind() != Texture::Kind::Target)
            texture->retain();
    }
}

void Gles2Device::clearJournal() {
    // Releasing a picture never comes back to the journal (only targets do), and the journal keeps
    // its capacity, so that painting for a long time allocates nothing new.
    for (RenderCommand& command : journal_) {
        Texture* texture = command.texture;
        if (command.type == RenderCommand::Type::Quad && texture && texture->kind() != Texture::Kind::Target)
            texture->release();
    }
    journal_.clear();
    std::copy(std::begin(colourMask_), std::end(colourMask_), journalMask_);
}

void Gles2Device::snapshotTargets() {
    if (!ready_ || !settings_.replayTargets || runningDeferred_) return;
    if (!deferred_.empty()) runDeferred();  // what the journal holds must be in the snapshot
    for (Texture* target : targets_) copyTargetToMemory(*target);
    clearJournal();
}

void Gles2Device::forgetInJournal(Texture& target) {
    bool shownElsewhere = false;
    for (const RenderCommand& command : journal_)
        shownElsewhere |= command.type == RenderCommand::Type::Quad && command.texture == &target;
    // A target drawn into another one is needed for the replay: keep the result instead.
    if (shownElsewhere && ready_ && isCurrent(target)) {
        snapshotTargets();
        return;
    }
    for (RenderCommand& command : journal_) {
        if (command.texture != &target) continue;
        command.texture = nullptr;  // a BeginTarget of nothing discards its drawing
        if (command.type == RenderCommand::Type::Quad) {
            for (Vertex& vertex : command.quad) vertex = command.quad[0];  // draws nothing
        }
    }
}

void Gles2Device::replayJournal() {
    if (journal_.empty()) return;
    bool mask[4];
    std::copy(std::begin(colourMask_), std::end(colourMask_), mask);
    glColorMask(journalMask_[0], journalMask_[1], journalMask_[2], journalMask_[3]);
    replaying_ = true;
    execute(journal_);
    // A journal can end inside a target (commands of an unfinished list): close what it opened.
    while (levels_.size() > 1) endTarget();
    replaying_ = false;
    std::copy(std::begin(mask), std::end(mask), colourMask_);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
}

// --- target work waiting for pictures ---

bool Gles2Device::deferIfWaiting(const std::vector<RenderCommand>& commands) {
    if (!settings_.deferTargetsWhileLoading || replaying_ || runningDeferred_) return false;
    using Type = RenderCommand::Type;
    PictureLoader& loader = PictureLoader::instance();
    bool targetWork = false, screenWork = false, needsLoading = false, showsWaiting = false;
    int depth = 0;
    for (const RenderCommand& command : commands) {
        if (command.type == Type::BeginTarget) {
            ++depth;
            targetWork = true;
            continue;
        }
        if (command.type == Type::EndTarget) {
            depth = std::max(0, depth - 1);
            continue;
        }
        if (depth == 0) screenWork = true;
        if (command.type != Type::Quad || !command.texture) continue;
        if (command.texture->kind() == Texture::Kind::Target) {
            showsWaiting |= waitsFor(command.texture);
        } else if (depth > 0 && loader.isLoading(*command.texture)) {
            needsLoading = true;
        }
    }
    bool onlyTargets = targetWork && !screenWork && depth == 0 && levels_.size() == 1;
    // What waits comes first: before anything shows its targets or draws into targets otherwise.
    if (!deferred_.empty() && (showsWaiting || (targetWork && !onlyTargets))) runDeferred();
    if (!onlyTargets || (deferred_.empty() && !needsLoading)) return false;
    deferredLists_.push_back(deferred_.size());
    for (const RenderCommand& command : commands) {
        deferred_.push_back(command);
        Texture* texture = command.texture;
        if (!texture) continue;
        if (command.type == Type::Quad && texture->kind() != Texture::Kind::Target) texture->retain();
        if (command.type == Type::BeginTarget && !waitsFor(texture)) deferredTargets_.push_back(texture);
    }
    return true;
}

bool Gles2Device::deferredNeedsLoading() const {
    const PictureLoader& loader = PictureLoader::instance();
    for (const RenderCommand& command : deferred_) {
        if (command.type == RenderCommand::Type::Quad && command.texture &&
            command.texture->kind() != Texture::Kind::Target && loader.isLoading(*command.texture))
            return true;
    }
    return false;
}

bool Gles2Device::waitsFor(const Texture* target) const {
    return std::find(deferredTargets_.begin(), deferredTargets_.end(), target) != deferredTargets_.end();
}

bool Gles2Device::hasWaitingWork() const {
    return !deferred_.empty() && !deferredNeedsLoading();
}

void Gles2Device::runDeferred(bool oneList) {
    deferredGaveWay_ = false;
    std::vector<RenderCommand> waiting;
    if (!oneList || deferredLists_.size() <= 1) {
        waiting.swap(deferred_);
        deferredTargets_.clear();
        deferredLists_.clear();
    } else {
        auto end = deferred_.begin() + std::ptrdiff_t(deferredLists_[1]);
        waiting.assign(deferred_.begin(), end);
        deferred_.erase(deferred_.begin(), end);
        deferredLists_.erase(deferredLists_.begin());
        for (std::size_t& first : deferredLists_) first -= waiting.size();
        deferredTargets_.clear();
        for (const RenderCommand& command : deferred_) {
            if (command.type == RenderCommand::Type::BeginTarget && command.texture &&
                !waitsFor(command.texture))
                deferredTargets_.push_back(command.texture);
        }
    }
    runningDeferred_ = true;
    execute(waiting);
    runningDeferred_ = false;
    for (RenderCommand& command : waiting) {
        if (command.type == RenderCommand::Type::Quad && command.texture &&
            command.texture->kind() != Texture::Kind::Target)
            command.texture->release();
    }
}

}  // namespace engine::render::gles2
