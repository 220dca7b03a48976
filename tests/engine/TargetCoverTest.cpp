// Where a render target is known to be opaque: the rules of TargetCover, and the Renderer keeping
// each target's cover as commands are queued into it. No GL: the cover is worked out from the
// commands alone (the render tests check it against the device's pixels).

#include <vector>

#include "EngineTest.h"
#include "engine/render/Renderer.h"
#include "engine/render/TargetCover.h"
#include "engine/render/Texture.h"

namespace {

using engine::BlendFunc;
using engine::Box;
using engine::Color4F;
using engine::Renderer;
using engine::TargetCover;
using engine::Texture;
using engine::Vertex;

Vertex at(float x, float y) {
    Vertex corner;
    corner.x = x;
    corner.y = y;
    return corner;
}

void rectangle(float x0, float y0, float x1, float y1, Vertex (&quad)[4]) {
    quad[0] = at(x0, y0);
    quad[1] = at(x1, y0);
    quad[2] = at(x0, y1);
    quad[3] = at(x1, y1);
}

constexpr Color4F kOpaque{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color4F kClear{0.0f, 0.0f, 0.0f, 0.0f};

using TargetCoverTest = EngineTest;

TEST_F(TargetCoverTest, ClearsDecideWhetherTheTargetIsOpaque) {
    struct Case {
        const char* what;
        bool opaqueBefore;
        Color4F colour;
        bool alphaOpen, clipped;
        bool opaqueAfter;
    };
    const Case cases[] = {
        {"an opaque clear", false, kOpaque, true, false, true},
        {"a translucent clear", true, Color4F{1.0f, 1.0f, 1.0f, 0.99f}, true, false, false},
        {"a clear with alpha shut", false, kOpaque, false, false, false},
        {"a clear with alpha shut keeps it opaque", true, kClear, false, false, true},
        {"an opaque clear in a clip", false, kOpaque, true, true, false},
        {"an opaque clear in a clip keeps it opaque", true, kOpaque, true, true, true},
        {"a translucent clear in a clip", true, kClear, true, true, false},
    };
    for (const Case& c : cases) {
        TargetCover cover;
        cover.opaque = c.opaqueBefore;
        cover.noteClear(c.colour, c.alphaOpen, c.clipped);
        EXPECT_EQ(cover.opaque, c.opaqueAfter) << c.what;
    }
}

TEST_F(TargetCoverTest, QuadsThatCanLowerAlphaOpenAHoleOfTheirBox) {
    struct Case {
        const char* what;
        BlendFunc blend;
        bool opensHole;
    };
    const Case cases[] = {
        {"straight alpha", BlendFunc::alphaStraight(), false},
        {"additive", BlendFunc::additive(), false},
        {"one, one", BlendFunc{engine::blend::kOne, engine::blend::kOne}, false},
        {"the stamp: zero, zero", BlendFunc::zeroZero(), true},
        {"replace", BlendFunc::replace(), true},
        {"premultiplied over", BlendFunc{engine::blend::kOne, engine::blend::kOneMinusSrcAlpha}, true},
    };
    for (const Case& c : cases) {
        TargetCover cover;
        cover.noteClear(kOpaque, true, false);
        Vertex quad[4];
        rectangle(10.0f, 20.0f, 30.0f, 25.0f, quad);
        cover.noteQuad(quad, c.blend);
        EXPECT_TRUE(cover.opaque) << c.what;
        if (c.opensHole) {
            EXPECT_EQ(cover.hole, (Box{10.0f, 20.0f, 30.0f, 25.0f})) << c.what;
        } else {
            EXPECT_TRUE(cover.hole.isEmpty()) << c.what;
        }
    }
}

TEST_F(TargetCoverTest, TheHoleGrowsOverStampsUntilTheNextOpaqueClear) {
    TargetCover cover;
    Vertex quad[4];
    rectangle(0.0f, 0.0f, 5.0f, 5.0f, quad);
    cover.noteQuad(quad, BlendFunc::zeroZero());
    EXPECT_FALSE(cover.opaque) << "nothing known before a clear";
    cover.noteClear(kOpaque, true, false);
    rectangle(10.0f, 10.0f, 20.0f, 14.0f, quad);
    cover.noteQuad(quad, BlendFunc::zeroZero());
    // A turned stamp counts by its bounding box.
    quad[0] = at(40.0f, 30.0f), quad[1] = at(44.0f, 34.0f), quad[2] = at(36.0f, 34.0f),
    quad[3] = at(40.0f, 38.0f);
    cover.noteQuad(quad, BlendFunc::zeroZero());
    EXPECT_EQ(cover.hole, (Box{10.0f, 10.0f, 44.0f, 38.0f}));
    rectangle(15.0f, 15.0f, 16.0f, 16.0f, quad);
    cover.noteQuad(quad, BlendFunc::alphaStraight());
    EXPECT_EQ(cover.hole, (Box{10.0f, 10.0f, 44.0f, 38.0f})) << "painting over a hole does not close it";
    cover.noteClear(kOpaque, true, false);
    EXPECT_TRUE(cover.opaque);
    EXPECT_TRUE(cover.hole.isEmpty());
}

TEST_F(TargetCoverTest, AnOpaqueClearInAClipClosesTheHoleOnlyIfTheClipHoldsItWithAPointToSpare) {
    struct Case {
        const char* what;
        Box clip;
        bool closes;
    };
    const Case cases[] = {
        {"a clip around the hole", Box{5.0f, 5.0f, 45.0f, 40.0f}, true},
        {"a clip a point wider on each side", Box{9.0f, 9.0f, 45.0f, 39.0f}, true},
        {"a clip that reaches the hole's edge", Box{10.0f, 9.0f, 45.0f, 40.0f}, false},
        {"a clip over part of the hole", Box{5.0f, 5.0f, 30.0f, 40.0f}, false},
        {"a clip elsewhere", Box{50.0f, 50.0f, 60.0f, 60.0f}, false},
        {"a clip not known", Box{}, false},
    };
    for (const Case& c : cases) {
        TargetCover cover;
        cover.noteClear(kOpaque, true, false);
        Vertex quad[4];
        rectangle(10.0f, 10.0f, 44.0f, 38.0f, quad);
        cover.noteQuad(quad, BlendFunc::zeroZero());
        cover.noteClear(kOpaque, true, true, c.clip);
        EXPECT_TRUE(cover.opaque) << c.what;
        EXPECT_EQ(cover.hole.isEmpty(), c.closes) << c.what;
    }
    TargetCover unknown;  // nothing known before: a clipped clear does not make it opaque
    unknown.noteClear(kOpaque, true, true, Box{0.0f, 0.0f, 100.0f, 100.0f});
    EXPECT_FALSE(unknown.opaque);
}

TEST_F(TargetCoverTest, TheRendererKeepsEachTargetsCoverAsCommandsAreQueued) {
    Renderer renderer;  // no device: only the queue
    Texture* canvas = Texture::createTarget(64, 32);
    Texture* inner = Texture::createTarget(8, 8);
    Vertex stamp[4];
    rectangle(4.0f, 4.0f, 12.0f, 10.0f, stamp);

    renderer.beginTarget(canvas);
    renderer.setColorMask(true, true, true, true);
    renderer.clear(kOpaque);
    EXPECT_TRUE(canvas->cover.opaque) << "known as soon as it is queued";
    renderer.flush();  // the target stays open across a flush
    renderer.setColorMask(false, false, false, true);
    renderer.addQuad(nullptr, BlendFunc::zeroZero(), stamp);
    // A target drawn inside another: its commands are its own.
    renderer.beginTarget(inner);
    renderer.clear(kOpaque);  // no mask queued inside it: alpha not known to be open
    renderer.addQuad(nullptr, BlendFunc::zeroZero(), stamp);
    renderer.endTarget();
    EXPECT_FALSE(inner->cover.opaque);
    EXPECT_EQ(canvas->cover.hole, (Box{4.0f, 4.0f, 12.0f, 10.0f}));
    renderer.endTarget();

    // On the screen, nothing is a target's business.
    renderer.addQuad(nullptr, BlendFunc::zeroZero(), stamp);
    renderer.clear(kClear);
    EXPECT_TRUE(canvas->cover.opaque);
    EXPECT_EQ(canvas->cover.hole, (Box{4.0f, 4.0f, 12.0f, 10.0f}));

    // An opaque clear under nested clips that hold the hole closes it; one whose clips, taken
    // together, do not, leaves it.
    renderer.beginTarget(canvas);
    renderer.setColorMask(true, true, true, true);
    renderer.pushScissor(engine::Rect(0.0f, 0.0f, 64.0f, 32.0f));
    renderer.pushScissor(engine::Rect(8.0f, 0.0f, 56.0f, 32.0f));  // together: from x 8, at the hole's edge
    renderer.clear(kOpaque);
    renderer.popScissor();
    EXPECT_EQ(canvas->cover.hole, (Box{4.0f, 4.0f, 12.0f, 10.0f}));
    renderer.clear(kOpaque);  // under the outer clip alone, which holds the hole
    renderer.popScissor();
    renderer.endTarget();
    EXPECT_TRUE(canvas->cover.opaque);
    EXPECT_TRUE(canvas->cover.hole.isEmpty());

    // A clear under a clip to alpha 0: where is not followed, so nothing is known.
    renderer.beginTarget(canvas);
    renderer.setColorMask(true, true, true, true);
    renderer.pushScissor(engine::Rect(0.0f, 0.0f, 8.0f, 8.0f));
    renderer.clear(kClear);
    renderer.popScissor();
    renderer.endTarget();
    EXPECT_FALSE(canvas->cover.opaque);

    // A target left open is let go with the queue.
    renderer.beginTarget(canvas);
    renderer.discard();
}

}  // namespace
