// Painting as the player sees it, through the real renderer (GLES2 on Mesa) at 1024 x 768 with the
// placeholder pack: where the face shows a colour after a stroke, what a rebuild bakes in or
// drops, that a stamp without a shown layer below changes nothing, that a fast stroke leaves no
// gap, and that hair and earrings lie above the canvas.
//
// Expected colours come from the pack's own layer pictures: a shown layer is its texel drawn over
// the room as it was before (a frame taken then). Only points well inside what a layer shows are
// judged (alpha at least kShownAlpha in a 5 x 5 square), so that no edge is involved.
// Tolerances, per channel: kLayerTolerance where a colour is expected (8-bit blending here and on
// the GPU round differently), kSameTolerance for "unchanged" (the cover and the sprites below it
// differ only by rounding).

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "src/shell/GameState.h"
#include "tests/makeup/MakeUpStage.h"

namespace makeup_test {
namespace {

using engine::Color4B;
using engine::Vec2;

constexpr int kLayerTolerance = 6;
constexpr int kSameTolerance = 3;
constexpr int kShownAlpha = 120;
constexpr float kFaceLeft = 300.0f;  // screen x right of the bar and the lists

// The tips of the tools, design points (scale 1 at 1024 x 768).
constexpr Vec2 kLipsTip{10.0f, 60.0f};
constexpr Vec2 kBlushTip{40.0f, 30.0f};
constexpr Vec2 kEyeshadowTip{10.0f, 40.0f};
// A touch here reaches the room and makes the lenses glance by nothing.
constexpr Vec2 kQuietCorner{0.0f, 0.0f};

using Choose = std::function<bool(int x, int y)>;
using Expect = std::function<Color4B(int x, int y)>;

struct Tally {
    int matching = 0;
    int differing = 0;
};

class PaintPixels : public MakeUpTest {
  protected:
    void SetUp() override {
        MakeUpTest::SetUp();
        boot({1024.0f, 768.0f}, true);
        brushHalf = room()->brush->boundingBox().size;
        brushHalf.width /= 2.0f;
        brushHalf.height /= 2.0f;
    }

    // A stroke whose stamps run from `fromStamp` to `toStamp` (screen points) for the tool with tip
    // offset `tip`, in `moves` moves; the finger goes down where the first stamp lands, then lifts.
    void stroke(Vec2 fromStamp, Vec2 toStamp, Vec2 tip, int moves) {
        paint(fromStamp - tip, toStamp - tip, moves);
    }

    // Whether a screen point lies in the band that stamps from `a` to `b` (one row) sweep, widened
    // by `margin` points (negative: narrowed).
    bool swept(int x, int y, Vec2 a, Vec2 b, float margin) const {
        return float(x) >= std::min(a.x, b.x) - brushHalf.width - margin &&
               float(x) <= std::max(a.x, b.x) + brushHalf.width + margin &&
               float(y) >= a.y - brushHalf.height - margin && float(y) <= a.y + brushHalf.height + margin;
    }

    // Over the points where `layer` shows and `choose` holds: how many match `expected` on screen.
    static Tally compare(const Frame& frame, const PlacedPicture& layer, const Choose& choose,
                         const Expect& expected, int tolerance) {
        Tally tally;
        int left = int(layer.centre.x) - layer.width / 2, bottom = int(layer.centre.y) - layer.height / 2;
        for (int y = bottom; y < bottom + layer.height; ++y) {
            for (int x = left; x < left + layer.width; ++x) {
                if (!layer.showsAround(x, y, 2, kShownAlpha) || !choose(x, y)) continue;
                ++(near(frame.at(x, y), expected(x, y), tolerance) ? tally.matching : tally.differing);
            }
        }
        return tally;
    }

    // The points right of the lists that changed between two frames, outside `keep`.
    static int changedOnTheFace(const Frame& now, const Frame& before, const Choose& keep) {
        int changed = 0;
        for (int y = 0; y < now.height; ++y)
            for (int x = int(kFaceLeft); x < now.width; ++x)
                if (!keep(x, y) && !near(now.at(x, y), before.at(x, y), kSameTolerance)) ++changed;
        return changed;
    }

    static Expect layerOver(const PlacedPicture& layer, const Frame& below) {
        return [&layer, &below](int x, int y) { return over(layer.under(x, y), below.at(x, y)); };
    }
    static Expect unchanged(const Frame& before) {
        return [&before](int x, int y) { return before.at(x, y); };
    }
    static bool everywhere(int, int) { return true; }

    engine::Size brushHalf;
};

TEST_F(PaintPixels, TheCoverShowsTheBareFaceAtFirst) {
    Frame withCover = drawFrame();
    room()->canvas->setVisible(false);
    Frame without = drawFrame();
    room()->canvas->setVisible(true);
    EXPECT_EQ(changedOnTheFace(withCover, without, [](int, int) { return false; }), 0);
    Frame cover = canvasContent();
    for (int y = 0; y < cover.height; y += 7)
        for (int x = 0; x < cover.width; x += 7) ASSERT_EQ(cover.at(x, y).a, 255) << x << "," << y;
}

TEST_F(PaintPixels, LipstickShowsUnderTheStrokeAndAnEarlierColourCoversBothLipsAfterANewPick) {
    PlacedPicture lips2 = PlacedPicture::load("MakeUp_Use_Lips_2.png", {703.0f, 102.0f});
    PlacedPicture lips5 = PlacedPicture::load("MakeUp_Use_Lips_5.png", {703.0f, 102.0f});
    auto [lowRow, highRow] = lips2.shownRows(2, kShownAlpha);
    ASSERT_GT(highRow - lowRow, int(2.0f * brushHalf.height) + 8) << "the lips are taller than one stamp";

    pickItem(kLips, 2);
    Frame bare = drawFrame();
    // Along the bottom of the lower lip, from one corner of the mouth to the other.
    Vec2 a(620.0f, float(lowRow) + brushHalf.height - 3.0f), b(790.0f, a.y);
    stroke(a, b, kLipsTip, 12);
    Frame painted = drawFrame();
    auto underStroke = [&](int x, int y) { return swept(x, y, a, b, -2.0f); };
    Tally shown = compare(painted, lips2, underStroke, layerOver(lips2, bare), kLayerTolerance);
    EXPECT_GT(shown.matching, 200);
    EXPECT_EQ(shown.differing, 0) << "colour 2 under the stroke";
    EXPECT_EQ(changedOnTheFace(painted, bare, [&](int x, int y) { return swept(x, y, a, b, 2.0f); }), 0)
        << "the bare face everywhere else";

    // A new colour: taking the tool up bakes colour 2 into the cover, whole, on both lips.
    pickItem(kLips, 5);
    Vec2 c(620.0f, float(highRow) - brushHalf.height + 3.0f), d(790.0f, c.y);  // along the upper lip
    down(c - kLipsTip);
    Tally whole = compare(drawFrame(), lips2, everywhere, layerOver(lips2, bare), kLayerTolerance);
    EXPECT_GT(whole.matching, 1000);
    EXPECT_EQ(whole.differing, 0) << "colour 2 covers both lips";

    for (int i = 1; i <= 12; ++i) move(c - kLipsTip + (d - c) * (float(i) / 12.0f));
    up(d - kLipsTip);
    Frame repainted = drawFrame();
    Tally newColour = compare(
        repainted, lips5, [&](int x, int y) { return swept(x, y, c, d, -2.0f); }, layerOver(lips5, bare),
        kLayerTolerance);
    EXPECT_GT(newColour.matching, 200);
    EXPECT_EQ(newColour.differing, 0) << "colour 5 under the new stroke";
    Tally oldColour = compare(
        repainted, lips2, [&](int x, int y) { return !swept(x, y, c, d, 2.0f); }, layerOver(lips2, bare),
        kLayerTolerance);
    EXPECT_GT(oldColour.matching, 200);
    EXPECT_EQ(oldColour.differing, 0) << "colour 2 where the new stroke did not go";
}

TEST_F(PaintPixels, EyeShadowOfTheFirstColourVanishesWhenTheToolIsTakenUpAgain) {
    PlacedPicture shadow2 = PlacedPicture::load("MakeUp_Use_Eyeshadow_2.png", {706.0f, 318.0f});
    PlacedPicture shadow5 = PlacedPicture::load("MakeUp_Use_Eyeshadow_5.png", {706.0f, 318.0f});
    Frame bare = drawFrame();
    auto [lowRow, highRow] = shadow2.shownRows(2, kShownAlpha);
    ASSERT_GE(lowRow, 0);
    float row = float(lowRow + highRow) / 2.0f;
    Vec2 a(540.0f, row), b(880.0f, row);
    auto underStroke = [&](int x, int y) { return swept(x, y, a, b, -2.0f); };

    pickItem(kEyeshadow, 2);
    stroke(a, b, kEyeshadowTip, 10);
    Tally painted = compare(drawFrame(), shadow2, underStroke, layerOver(shadow2, bare), kLayerTolerance);
    ASSERT_GT(painted.matching, 100);
    EXPECT_EQ(painted.differing, 0);

    pickItem(kEyeshadow, 5);
    down(kQuietCorner);
    Tally gone = compare(drawFrame(), shadow2, everywhere, unchanged(bare), kSameTolerance);
    EXPECT_GT(gone.matching, 1000);
    EXPECT_EQ(gone.differing, 0) << "colour 2 vanished entirely";
    up(kQuietCorner);

    pickItem(kEyeshadow, 5);
    stroke(a, b, kEyeshadowTip, 10);
    Tally repainted = compare(drawFrame(), shadow5, underStroke, layerOver(shadow5, bare), kLayerTolerance);
    EXPECT_GT(repainted.matching, 100);
    EXPECT_EQ(repainted.differing, 0) << "colour 5 only where the new stroke goes";
}

TEST_F(PaintPixels, BlushOnOneCheekBecomesTheWholeLayerOnceAnotherToolIsTakenUp) {
    PlacedPicture blush3 = PlacedPicture::load("MakeUp_Use_Blush_3.png", {697.0f, 168.0f});
    Frame bare = drawFrame();
    auto [lowRow, highRow] = blush3.shownRows(2, kShownAlpha);
    ASSERT_GE(lowRow, 0);
    float row = float(lowRow + highRow) / 2.0f;
    auto rightCheek = [](int x, int) { return x > 720; };

    pickItem(kBlush, 3);
    Vec2 a(480.0f, row), b(660.0f, row);  // across the left cheek only
    stroke(a, b, kBlushTip, 8);
    Frame oneCheek = drawFrame();
    Tally left = compare(
        oneCheek, blush3, [&](int x, int y) { return swept(x, y, a, b, -2.0f); }, layerOver(blush3, bare),
        kLayerTolerance);
    EXPECT_GT(left.matching, 100);
    EXPECT_EQ(left.differing, 0);
    Tally right = compare(oneCheek, blush3, rightCheek, unchanged(bare), kSameTolerance);
    EXPECT_GT(right.matching, 100);
    EXPECT_EQ(right.differing, 0) << "the right cheek is not painted yet";

    pickItem(kLips, 1);
    down(kQuietCorner);
    Tally baked = compare(drawFrame(), blush3, everywhere, layerOver(blush3, bare), kLayerTolerance);
    EXPECT_GT(baked.matching, 1000);
    EXPECT_EQ(baked.differing, 0) << "both cheeks show the whole blush layer";
    up(kQuietCorner);
}

// Each rebuild bakes in exactly the shown layers of the cosmetics it names, for n = 1..10 and for
// each n in its own order, over the bare face. Eye shadow and mascara share a colour number so that
// the order within one n shows where they overlap; the eyebrow's lower number puts it under the eye
// shadow wherever those two meet. Only points where each shown layer is either well inside what it
// shows or clear of it in a 5 x 5 square are judged; kLayerTolerance per layer drawn.
// Whether the picture is fully transparent in the 5 x 5 square around a screen point.
bool clearAround(const PlacedPicture& picture, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (picture.under(x + dx, y + dy).a != 0) return false;
    return true;
}

struct RebuildCase {
    const char* name;
    void (MakeUp_View::*rebuild)();
    std::vector<int> drawn;  // indices into the shown layers below, in the rebuild's order per n
};

class Rebuilds : public PaintPixels, public ::testing::WithParamInterface<RebuildCase> {};

TEST_P(Rebuilds, BakeInTheNamedCosmeticsInTheirOrder) {
    const RebuildCase& c = GetParam();
    MakeUp_View* r = room();
    Frame bareCover = canvasContent();
    // Mascara first with the eye shadow's number (the order within one n), then with a lower one
    // (n before the cosmetics: the lower number is drawn first whatever the rebuild's order).
    for (int mascara : {4, 2}) {
        struct Shown {
            MakeUp_View::Layers* layers;
            int colour;
            PlacedPicture picture;
        } shown[] = {
            {&r->blushLayers, 5, PlacedPicture::load("MakeUp_Use_Blush_5.png", {697.0f, 168.0f})},
            {&r->eyeshadowLayers, 4, PlacedPicture::load("MakeUp_Use_Eyeshadow_4.png", {706.0f, 318.0f})},
            {&r->eyebrowLayers, 2, PlacedPicture::load("MakeUp_Use_Eyebrow_2.png", {703.0f, 369.0f})},
            {&r->mascaraLayers, mascara,
             PlacedPicture::load(shell::picture("MakeUp_Use_Maskara_%d.png", mascara), {700.0f, 303.0f})},
            {&r->lipsLayers, 3, PlacedPicture::load("MakeUp_Use_Lips_3.png", {703.0f, 102.0f})},
        };
        for (Shown& s : shown)
            for (int n = 1; n <= 10; ++n) (*s.layers)[size_t(n)]->setVisible(n == s.colour);
        std::vector<int> order = c.drawn;
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return shown[a].colour < shown[b].colour; });

        (r->*c.rebuild)();
        Frame cover = canvasContent();
        int judged = 0, differing = 0;
        int judgedInside[5] = {};
        // Every layer lies within x 450..950, y 0..450 at 1024 x 768; every third point of that.
        for (int y = 0; y < 450; y += 3) {
            for (int x = 450; x < 950; x += 3) {
                bool clean = true;
                for (const Shown& s : shown)
                    clean = clean &&
                            (s.picture.showsAround(x, y, 2, kShownAlpha) || clearAround(s.picture, x, y));
                if (!clean) continue;
                Color4B expected = bareCover.at(x, y);
                int layersDrawn = 0;
                for (int i : order) {
                    if (shown[i].picture.under(x, y).a == 0) continue;
                    expected = over(shown[i].picture.under(x, y), expected);
                    ++layersDrawn;
                }
                for (int i = 0; i < 5; ++i) judgedInside[i] += shown[i].picture.under(x, y).a > 0;
                ++judged;
                differing += !near(cover.at(x, y), expected, kLayerTolerance * std::max(1, layersDrawn));
            }
        }
        EXPECT_EQ(differing, 0) << c.name << ", mascara " << mascara << ": " << judged << " points judged";
        for (int i = 0; i < 5; ++i) EXPECT_GT(judgedInside[i], 50) << c.name << " layer " << i;
        EXPECT_EQ(cover.at(5, 5).a, 255) << "the cover stays opaque";
    }
}

INSTANTIATE_TEST_SUITE_P(
    SixVariants, Rebuilds,
    // Shown layers: 0 blush, 1 eye shadow, 2 eyebrow, 3 mascara, 4 lipstick.
    ::testing::Values(RebuildCase{"clearTexture", &MakeUp_View::clearTexture, {}},
                      RebuildCase{"clearTexture_Blush", &MakeUp_View::clearTexture_Blush, {1, 2, 3, 4}},
                      RebuildCase{
                          "clearTexture_Eyeshadow", &MakeUp_View::clearTexture_Eyeshadow, {0, 2, 3, 4}},
                      RebuildCase{"clearTexture_Eyebro", &MakeUp_View::clearTexture_Eyebro, {0, 1, 3, 4}},
                      RebuildCase{"clearTexture_Lips", &MakeUp_View::clearTexture_Lips, {0, 1, 3, 4, 2}},
                      RebuildCase{"clearTexture_Maskara", &MakeUp_View::clearTexture_Maskara, {0, 1, 4, 2}}),
    [](const ::testing::TestParamInfo<RebuildCase>& param) { return std::string(param.param.name); });

TEST_F(PaintPixels, AStampWhereNoShownLayerLiesChangesNothingVisible) {
    pickItem(kLips, 1);
    Frame before = drawFrame();
    Vec2 forehead(700.0f, 520.0f);
    stroke(forehead, forehead + Vec2(30.0f, 0.0f), kLipsTip, 3);
    EXPECT_EQ(changedOnTheFace(drawFrame(), before, [](int, int) { return false; }), 0);
    EXPECT_EQ(canvasContent().at(int(forehead.x), int(forehead.y)).a, 0) << "the stamp did open the canvas";
}

// One stamp opens exactly the brush picture's rectangle, scaled, even where the picture itself is
// transparent; the canvas around it stays sealed. The brush is checked one point inside and one
// outside each edge, so a rounding of the rectangle's edges is not judged.
TEST_F(PaintPixels, OneStampOpensTheWholeBrushRectangle) {
    PlacedPicture brushPicture = PlacedPicture::load("use_pimple.png", {0.0f, 0.0f});
    int transparent = 0;
    for (size_t i = 3; i < brushPicture.rgba.size(); i += 4) transparent += brushPicture.rgba[i] == 0;
    ASSERT_GT(transparent, 0) << "the brush picture has transparent texels to test with";

    pickItem(kLips, 1);
    Vec2 finger(640.0f, 500.0f);
    down(finger);
    move(finger + Vec2(0.0f, 0.5f));  // a move that gets almost nowhere: one stamp
    ASSERT_EQ(room()->brushStamps.size(), size_t(1));
    Vec2 centre = room()->brushStamps.front();
    Frame canvas = canvasContent();
    up(finger);

    float halfW = float(brushPicture.width) / 2.0f, halfH = float(brushPicture.height) / 2.0f;
    int left = int(std::ceil(centre.x - halfW)), right = int(std::floor(centre.x + halfW)) - 1;
    int bottom = int(std::ceil(centre.y - halfH)), top = int(std::floor(centre.y + halfH)) - 1;
    int sealedInside = 0, openOutside = 0;
    for (int y = bottom - 3; y <= top + 3; ++y) {
        for (int x = left - 3; x <= right + 3; ++x) {
            bool inside = x >= left + 1 && x <= right - 1 && y >= bottom + 1 && y <= top - 1;
            bool outside = x < left - 1 || x > right + 1 || y < bottom - 1 || y > top + 1;
            int alpha = canvas.at(x, y).a;
            sealedInside += inside && alpha != 0;
            openOutside += outside && alpha != 255;
        }
    }
    EXPECT_EQ(sealedInside, 0) << "the whole rectangle is open";
    EXPECT_EQ(openOutside, 0) << "nothing around it is";
}

TEST_F(PaintPixels, AFastStrokeLeavesNoGaps) {
    pickItem(kLips, 1);
    Vec2 a(560.0f, 300.0f), b(960.0f, 420.0f);  // one move across most of the face
    down(a - kLipsTip);
    Frame cover = canvasContent();
    move(b - kLipsTip);
    Frame canvas = canvasContent();
    up(b - kLipsTip);
    int closed = 0, recoloured = 0;
    for (int i = 0; i <= 400; ++i) {
        Vec2 p = a + (b - a) * (float(i) / 400.0f);
        for (float dy : {-brushHalf.height / 2.0f, 0.0f, brushHalf.height / 2.0f}) {
            Color4B now = canvas.at(int(p.x), int(p.y + dy)), before = cover.at(int(p.x), int(p.y + dy));
            closed += now.a == 0 ? 0 : 1;
            recoloured += now.r == before.r && now.g == before.g && now.b == before.b ? 0 : 1;
        }
    }
    EXPECT_EQ(closed, 0) << "every point along the stroke is uncovered";
    EXPECT_EQ(recoloured, 0) << "a stamp writes alpha only: the cover keeps its colours";
}

TEST_F(PaintPixels, HairAndEarringsLieAboveTheCanvasAndAreNeverBakedIn) {
    Frame bareCover = canvasContent();
    pickItem(kHair, 2);
    pickItem(kEarring, 3);
    PlacedPicture hair2 = PlacedPicture::load("MakeUp_Use_Hair_2.png", {512.0f, 384.0f});
    PlacedPicture earrings3 = PlacedPicture::load("MakeUp_Use_Earring_3.png", {700.0f, 138.0f});
    Frame shown = drawFrame();
    // On the face: right of the lists and away from the overlay in the upper right corner.
    auto onTheFace = [](int x, int y) { return x > int(kFaceLeft) && !(x > 880 && y > 240); };
    auto opaque = [](const PlacedPicture& p) {
        return [&p](int x, int y) { return p.showsAround(x, y, 2, 255); };
    };
    auto exactly = [](const PlacedPicture& p) { return [&p](int x, int y) { return p.under(x, y); }; };
    Tally hair = compare(
        shown, hair2, [&](int x, int y) { return onTheFace(x, y) && opaque(hair2)(x, y); }, exactly(hair2),
        kLayerTolerance);
    EXPECT_GT(hair.matching, 1000);
    EXPECT_EQ(hair.differing, 0);
    Tally earrings = compare(
        shown, earrings3,
        [&](int x, int y) { return onTheFace(x, y) && opaque(earrings3)(x, y) && hair2.under(x, y).a == 0; },
        exactly(earrings3), kLayerTolerance);
    EXPECT_GT(earrings.matching, 50);
    EXPECT_EQ(earrings.differing, 0);

    pickItem(kBlush, 1);
    down(kQuietCorner);  // a rebuild with nothing else shown: the bare face again
    Frame rebuilt = canvasContent();
    up(kQuietCorner);
    EXPECT_EQ(rebuilt.rgba, bareCover.rgba) << "no hair, earrings or lenses in the cover";
}

// Two fingers while the blush tool paints (the tool paints with the moves of any finger): each
// finger's stamps run only along its own path, so the canvas between the fingers stays sealed.
struct TwoFingers {
    const char* what;
    std::vector<std::pair<int, Vec2>> moves;  // after touch 0 went down at kLeft and touch 1 at kRight
};
void PrintTo(const TwoFingers& c, std::ostream* out) {
    *out << c.what;
}

const Vec2 kLeft{420.0f, 400.0f};
const Vec2 kRight{670.0f, 400.0f};  // 250 points to the right

class PaintTwoFingers : public PaintPixels, public ::testing::WithParamInterface<TwoFingers> {};

TEST_P(PaintTwoFingers, NothingChangesBetweenTheFingers) {
    pickItem(kBlush, 3);
    down(kLeft, 0);  // takes up the blush tool
    move(kLeft + Vec2(0.0f, 5.0f), 0);
    down(kRight, 1);
    for (const auto& [id, point] : GetParam().moves) move(point, id);
    Frame canvas = canvasContent();
    up(kRight, 1);
    up(kLeft, 0);

    int left = int(kLeft.x + kBlushTip.x + brushHalf.width) + 2;
    int right = int(kRight.x + kBlushTip.x - brushHalf.width) - 2;
    int bottom = int(kLeft.y + kBlushTip.y - brushHalf.height) - 2;
    int top = int(kLeft.y + kBlushTip.y + 40.0f + brushHalf.height) + 2;
    int opened = 0;
    for (int y = bottom; y <= top; ++y)
        for (int x = left; x <= right; ++x) opened += canvas.at(x, y).a != 255;
    EXPECT_EQ(opened, 0) << GetParam().what;
    for (const auto& [id, point] : GetParam().moves) {
        Vec2 stamp = point + kBlushTip;
        EXPECT_EQ(canvas.at(int(stamp.x), int(stamp.y)).a, 0) << GetParam().what << ", touch " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blush, PaintTwoFingers,
    ::testing::Values(TwoFingers{"BrushingApart",
                                 {{1, kRight + Vec2(0.0f, 10.0f)},
                                  {0, kLeft + Vec2(0.0f, 15.0f)},
                                  {1, kRight + Vec2(0.0f, 30.0f)},
                                  {0, kLeft + Vec2(0.0f, 40.0f)}}},
                      TwoFingers{"SecondFingerOnlyDown",
                                 {{0, kLeft + Vec2(0.0f, 20.0f)}, {0, kLeft + Vec2(0.0f, 40.0f)}}}),
    [](const ::testing::TestParamInfo<TwoFingers>& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace makeup_test
