// A lost GL context: the headless view destroys its context and makes a new one, as a phone or a
// browser tab would. A render texture's content must come back, pictures must draw again, and
// drawing into the texture must go on. Every way of keeping the content is covered: read back
// when the loss is announced (desktop, headless), copied after every end of drawing, and replayed
// from a journal of what was drawn (web, where the loss comes before any warning).

#include <ostream>

#include "RenderTestSupport.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace render_test {
namespace {

using engine::Color4B;

struct LossCase {
    const char* name;
    bool copyTargetsAtEnd;
    bool replayTargets;
};

// Test names in listings show the case, not its bytes.
void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.name;
}

class ContextLossTest : public HeadlessGlTest, public ::testing::WithParamInterface<LossCase> {
  protected:
    ContextLossTest() {
        deviceSettings.copyTargetsAtEnd = GetParam().copyTargetsAtEnd;
        deviceSettings.replayTargets = GetParam().replayTargets;
    }
};

TEST_P(ContextLossTest, RenderTextureAndPicturesSurvive) {
    writePicture("quadrants.png", 20, 20, quadrantPixels(20));
    engine::Node* root = engine::Node::create();
    engine::RenderTexture* canvas = engine::RenderTexture::create(40, 40);
    canvas->setPosition(100.0f, 60.0f);
    engine::Sprite* onScreen = engine::Sprite::create("quadrants.png");
    onScreen->setPosition(30.0f, 30.0f);
    root->addChild(canvas);
    root->addChild(onScreen);
    engine::Node* holder = engine::Node::create();
    engine::Sprite* painted = engine::Sprite::create("quadrants.png");
    painted->setPosition(20.0f, 20.0f);
    holder->addChild(painted);

    canvas->clear(0.0f, 0.0f, 0.0f, 1.0f);
    canvas->begin();
    canvas->visitInto(painted);
    canvas->end();
    drawFrame(root);  // the picture is on the device before the loss
    std::vector<std::uint8_t> before, after;
    ASSERT_TRUE(device().readTarget(*canvas->texture(), before));
    unsigned int generationBefore = device().generation();

    ASSERT_TRUE(view().simulateContextLoss());
    EXPECT_NE(device().generation(), generationBefore);
    EXPECT_EQ(device().liveTargets(), 1);

    ASSERT_TRUE(device().readTarget(*canvas->texture(), after));
    EXPECT_TRUE(before == after) << "the render texture's texels changed across the loss";

    drawFrame(root);
    EXPECT_EQ(pixel(95, 65), kRed) << "render texture shown after the loss";
    EXPECT_EQ(pixel(105, 55), kWhite);
    EXPECT_EQ(pixel(25, 35), kRed) << "picture decoded again after the loss";
    EXPECT_EQ(pixel(35, 25), kWhite);

    canvas->clear(0.0f, 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(device().readTarget(*canvas->texture(), after));
    EXPECT_EQ((Color4B{after[0], after[1], after[2], after[3]}), kGreen) << "drawing into it goes on";
    EXPECT_TRUE(logLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Keeping, ContextLossTest,
                         ::testing::Values(LossCase{"ReadBackAtLoss", false, false},
                                           LossCase{"CopiedAtEveryEnd", true, false},
                                           LossCase{"Replayed", false, true}),
                         [](const ::testing::TestParamInfo<LossCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// --- replaying what was drawn into targets ---

class ReplayTest : public HeadlessGlTest {
  protected:
    ReplayTest() { deviceSettings.replayTargets = true; }

    void SetUp() override {
        HeadlessGlTest::SetUp();
        writePicture("quadrants.png", 20, 20, quadrantPixels(20));
        holder = engine::Node::create();
        holder->retain();
        brush = engine::Sprite::create("quadrants.png");
        brush->setScale(0.25f);  // 5 x 5 points
        holder->addChild(brush);
    }
    void TearDown() override {
        holder->release();
        HeadlessGlTest::TearDown();
    }

    // A canvas as the make-up room makes one: cleared opaque, then a picture drawn over it.
    engine::RenderTexture* coveredCanvas() {
        engine::RenderTexture* canvas = engine::RenderTexture::create(60, 40);
        canvas->clear(0.0f, 0.0f, 0.0f, 1.0f);
        engine::Sprite* cover = engine::Sprite::create("quadrants.png");
        cover->setPosition(30.0f, 20.0f);
        holder->addChild(cover);
        canvas->begin();
        canvas->visitInto(cover);
        canvas->end();
        return canvas;
    }
    // One stamp as painting makes it: only alpha written, the brush's quad at `x`, `y`.
    void stamp(engine::RenderTexture* canvas, float x, float y) {
        brush->setPosition(x, y);
        canvas->setColorMask(false, false, false, true);
        canvas->begin();
        canvas->visitInto(brush);
        canvas->end();
        canvas->setColorMask(true, true, true, true);
    }
    std::vector<std::uint8_t> texels(engine::RenderTexture* canvas) {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(device().readTarget(*canvas->texture(), rgba));
        return rgba;
    }

    engine::Node* holder = nullptr;
    engine::Sprite* brush = nullptr;
};

TEST_F(ReplayTest, AStrokeWithALossInItsMiddleReadsNothingBackAndEndsAsOneWithout) {
    // The same stroke twice: on one canvas with no loss, on the other with the context lost after
    // a third of it, stamps made while there is no context, and the rest after the restore.
    engine::RenderTexture* plain = coveredCanvas();
    for (int i = 0; i < 30; ++i) stamp(plain, 5.0f + float(i) * 1.7f, 10.0f + float(i % 7));
    const std::vector<std::uint8_t> expected = texels(plain);

    engine::RenderTexture* canvas = coveredCanvas();
    const long readBacksBefore = device().targetReadBacks();
    for (int i = 0; i < 10; ++i) stamp(canvas, 5.0f + float(i) * 1.7f, 10.0f + float(i % 7));
    view().loseContext();
    for (int i = 10; i < 20; ++i) stamp(canvas, 5.0f + float(i) * 1.7f, 10.0f + float(i % 7));
    ASSERT_TRUE(view().restoreContext());
    for (int i = 20; i < 30; ++i) stamp(canvas, 5.0f + float(i) * 1.7f, 10.0f + float(i % 7));
    EXPECT_EQ(device().targetReadBacks(), readBacksBefore) << "painting and a loss read nothing back";
    EXPECT_TRUE(texels(canvas) == expected) << "the stroke across the loss differs from one without";
    EXPECT_TRUE(texels(plain) == expected) << "the other canvas came back too";

    ASSERT_TRUE(view().simulateContextLoss());
    EXPECT_TRUE(texels(canvas) == expected) << "a second loss replays the same journal";
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ReplayTest, TheJournalStaysWithinItsLimitBySnapshotsAndStillReplaysExactly) {
    device().snapshotTargets();
    engine::RenderTexture* plain = nullptr;
    std::vector<std::uint8_t> expected;
    {
        // Reference content, drawn by a device that never loses anything.
        plain = coveredCanvas();
        for (int i = 0; i < 200; ++i) stamp(plain, float(i % 55) + 2.0f, float((i * 7) % 35) + 2.0f);
        expected = texels(plain);
    }
    struct Case {
        int limit;
        bool snapshots;  // read-backs expected during the strokes
    } cases[] = {{100000, false}, {40, true}};
    for (const Case& c : cases) {
        device().setReplayLimit(c.limit);
        engine::RenderTexture* canvas = coveredCanvas();
        const long readBacksBefore = device().targetReadBacks();
        for (int i = 0; i < 200; ++i) {
            stamp(canvas, float(i % 55) + 2.0f, float((i * 7) % 35) + 2.0f);
            ASSERT_LE(device().journaledCommands(), c.limit + 8) << "limit " << c.limit;
        }
        EXPECT_EQ(device().targetReadBacks() > readBacksBefore, c.snapshots) << "limit " << c.limit;
        ASSERT_TRUE(view().simulateContextLoss());
        EXPECT_TRUE(texels(canvas) == expected) << "limit " << c.limit;
        EXPECT_TRUE(texels(plain) == expected) << "limit " << c.limit;
        device().snapshotTargets();
        EXPECT_EQ(device().journaledCommands(), 0);
    }
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ReplayTest, ATargetReleasedAfterBeingDrawnIntoAnotherIsKeptByASnapshotFirst) {
    engine::RenderTexture* poster = engine::RenderTexture::create(60, 40);
    poster->retain();
    std::vector<std::uint8_t> expected;
    {
        engine::RenderTexture* canvas = coveredCanvas();
        canvas->retain();
        stamp(canvas, 10.0f, 10.0f);
        canvas->setPosition(30.0f, 20.0f);
        holder->addChild(canvas);
        poster->clear(0.0f, 0.0f, 1.0f, 1.0f);
        poster->begin();
        poster->visitInto(canvas);
        poster->end();
        expected = texels(poster);
        holder->removeChild(canvas);
        const long readBacksBefore = device().targetReadBacks();
        canvas->release();
        engine::AutoreleasePool::drain();
        EXPECT_GT(device().targetReadBacks(), readBacksBefore) << "the poster's content was kept";
    }
    ASSERT_TRUE(view().simulateContextLoss());
    EXPECT_TRUE(texels(poster) == expected);
    // A canvas released that was only drawn into leaves nothing behind to replay.
    engine::RenderTexture* scratch = coveredCanvas();
    stamp(scratch, 20.0f, 20.0f);
    (void)scratch;
    engine::AutoreleasePool::drain();
    ASSERT_TRUE(view().simulateContextLoss());
    EXPECT_TRUE(texels(poster) == expected);
    poster->release();
    EXPECT_TRUE(logLines().empty());
}

}  // namespace
}  // namespace render_test
