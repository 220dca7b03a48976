// The gap-free stroke rule shared by the make-up room and the spa: where one move's stamps land.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "src/shell/PaintStroke.h"

namespace {

using engine::Vec2;

TEST(StampSpacing, IsHalfTheShorterSide) {
    EXPECT_FLOAT_EQ(shell::stampSpacing({24.0f, 30.0f}), 12.0f);
    EXPECT_FLOAT_EQ(shell::stampSpacing({40.0f, 10.0f}), 5.0f);
    EXPECT_FLOAT_EQ(shell::stampSpacing({0.0f, 10.0f}), 0.0f);
}

struct SegmentCase {
    const char* what;
    Vec2 from, to;
    float spacing;
    size_t stamps;
};

class StampCentres : public ::testing::TestWithParam<SegmentCase> {};

// Consecutive centres (from `from` on) are at most the spacing apart, evenly, ending at `to`.
TEST_P(StampCentres, CoverTheSegmentWithoutGaps) {
    const SegmentCase& c = GetParam();
    std::vector<Vec2> centres{{-1.0f, -1.0f}};  // cleared first
    shell::stampCentres(c.from, c.to, c.spacing, centres);
    ASSERT_EQ(centres.size(), c.stamps) << c.what;
    EXPECT_EQ(centres.back(), c.to) << c.what;
    Vec2 previous = c.from;
    for (Vec2 centre : centres) {
        if (c.spacing > 0.0f) {
            EXPECT_LE(previous.distance(centre), c.spacing + 1e-3f) << c.what;
        }
        // Every centre lies on the segment.
        float along = c.from.distance(centre) + centre.distance(c.to);
        EXPECT_NEAR(along, c.from.distance(c.to), 1e-2f) << c.what;
        previous = centre;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, StampCentres,
    ::testing::Values(SegmentCase{"no movement stamps once at the finger", {50, 50}, {50, 50}, 12.0f, 1},
                      SegmentCase{"shorter than the spacing: one stamp", {50, 50}, {55, 50}, 12.0f, 1},
                      SegmentCase{"exactly the spacing: one stamp", {0, 0}, {12, 0}, 12.0f, 1},
                      SegmentCase{"just over it: two", {0, 0}, {12.5f, 0}, 12.0f, 2},
                      SegmentCase{"a fast horizontal move", {100, 200}, {400, 200}, 12.0f, 25},
                      SegmentCase{"a fast diagonal move", {0, 0}, {300, 400}, 10.0f, 50},
                      SegmentCase{"backwards", {400, 10}, {100, 10}, 15.0f, 20}),
    [](const ::testing::TestParamInfo<SegmentCase>& param) {
        // "a fast diagonal move" -> "AFastDiagonalMove"
        std::string name;
        bool upper = true;
        for (const char* c = param.param.what; *c; ++c) {
            if (!std::isalnum(static_cast<unsigned char>(*c))) {
                upper = true;
                continue;
            }
            name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        }
        return name;
    });

TEST(StampCentres, WithoutSpacingStampOnceAtTheFinger) {
    std::vector<Vec2> centres;
    shell::stampCentres({0, 0}, {500, 0}, 0.0f, centres);
    ASSERT_EQ(centres.size(), 1u);
    EXPECT_EQ(centres[0], (Vec2{500, 0}));
    float huge = std::numeric_limits<float>::infinity();
    shell::stampCentres({0, 0}, {huge, 0}, 10.0f, centres);
    EXPECT_EQ(centres.size(), 1u) << "a broken position must not become an endless stroke";
}

struct ReachCase {
    const char* what;
    Vec2 from, to;
    size_t stamps;
    Vec2 last;  // where the stamps end: the edge of reach, or `to` when it lies inside
};

// A move far beyond the screen stamps only what can lie on it, at the usual spacing; the part in
// reach is covered up to the edge of it.
TEST(StampCentres, StampOnlyTheSegmentWithinReach) {
    const engine::Rect reach = shell::paintReach({1024.0f, 768.0f}, 40.0f);
    EXPECT_EQ(reach, engine::Rect(-40.0f, -40.0f, 1104.0f, 848.0f));
    const float spacing = 10.0f;
    const ReachCase cases[] = {
        {"to 1e8, 1e8", {500, 400}, {1e8f, 1e8f}, 58, {908, 808}},
        {"from far left to far right", {-2.6e10f, 300}, {2.6e10f, 300}, 111, {1064, 300}},
        {"on the screen", {100, 100}, {300, 100}, 20, {300, 100}},
        {"past the corner, missing the screen", {5000, -5000}, {1e9f, -1e9f}, 0, {}},
        {"not finite", {100, 100}, {std::numeric_limits<float>::infinity(), 100}, 0, {}},
    };
    for (const ReachCase& c : cases) {
        std::vector<Vec2> centres{{-1.0f, -1.0f}};  // cleared first
        shell::stampCentres(c.from, c.to, spacing, reach, centres);
        ASSERT_EQ(centres.size(), c.stamps) << c.what;
        if (c.stamps == 0) continue;
        EXPECT_NEAR(centres.back().x, c.last.x, 0.5f) << c.what;
        EXPECT_NEAR(centres.back().y, c.last.y, 0.5f) << c.what;
        for (size_t i = 0; i < centres.size(); ++i) {
            engine::Rect grown(reach.origin.x - 0.01f, reach.origin.y - 0.01f, reach.size.width + 0.02f,
                               reach.size.height + 0.02f);
            EXPECT_TRUE(grown.containsPoint(centres[i]))
                << c.what << " " << centres[i].x << "," << centres[i].y;
            if (i > 0) {
                EXPECT_LE(centres[i - 1].distance(centres[i]), spacing + 1e-2f) << c.what;
            }
        }
    }
    // However tiny the spacing, one move is never more than kMostStamps stamps.
    std::vector<Vec2> centres;
    shell::stampCentres({0, 0}, {1e6f, 0}, 1e-6f, centres);
    EXPECT_EQ(centres.size(), size_t(shell::kMostStamps));
    EXPECT_EQ(centres.back(), (Vec2{1e6f, 0}));
}

// A touch as the engine delivers it: `id` at `now`, having been at `before` at its last event.
engine::Touch finger(int id, Vec2 now, Vec2 before) {
    return engine::Touch{id, now, before, before};
}
engine::Touch down(int id, Vec2 at) {
    return engine::Touch{id, at, at, at};
}

TEST(PaintStroke, FirstMoveStartsAtTheTouchDownAndEachNextAtThePreviousFinger) {
    shell::PaintStroke stroke;
    stroke.begin(down(0, {100, 100}));
    EXPECT_EQ(stroke.start(), (Vec2{100, 100}));

    const std::vector<Vec2>& first = stroke.moveTo(finger(0, {140, 100}, {100, 100}), 10.0f);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0], (Vec2{110, 100}));  // 10 from the touch-down point, not from the origin
    EXPECT_EQ(stroke.start(), (Vec2{140, 100}));
    EXPECT_EQ(stroke.end(), (Vec2{140, 100}));

    const std::vector<Vec2>& second = stroke.moveTo(finger(0, {140, 120}, {140, 100}), 10.0f);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], (Vec2{140, 110}));
    EXPECT_EQ(second[1], (Vec2{140, 120}));

    stroke.begin(down(0, {10, 10}));  // a new touch forgets the old finger
    const std::vector<Vec2>& third = stroke.moveTo(finger(0, {15, 10}, {10, 10}), 10.0f);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0], (Vec2{15, 10}));
}

// Two fingers on the screen: whichever went down or moved last, a move's stamps run only over
// the moving finger's own path, never across to the other finger.
struct TwoFingers {
    const char* what;
    std::vector<engine::Touch> downs;  // in order, before the move
    std::vector<engine::Touch> moves;  // in order; the last one is judged
    Vec2 firstStamp;                   // of the last move
    size_t stamps;
};

TEST(PaintStroke, EachFingerPaintsFromItsOwnLastPosition) {
    const TwoFingers cases[] = {
        {"a second finger only went down: the first's move starts where the first was",
         {down(0, {100, 100}), down(1, {400, 100})},
         {finger(0, {100, 120}, {100, 100})},
         {100, 110},
         2},
        {"the second finger moves after the first: from its own touch-down",
         {down(0, {100, 100}), down(1, {400, 100})},
         {finger(0, {100, 120}, {100, 100}), finger(1, {400, 120}, {400, 100})},
         {400, 110},
         2},
        {"moves taking turns: each from its own previous move",
         {down(0, {100, 100}), down(1, {400, 100})},
         {finger(0, {100, 110}, {100, 100}), finger(1, {400, 110}, {400, 100}),
          finger(0, {100, 130}, {100, 110})},
         {100, 120},
         2},
        {"the same finger moving on keeps its stroke",
         {down(1, {400, 100})},
         {finger(1, {400, 110}, {400, 100}), finger(1, {400, 150}, {400, 110})},
         {400, 120},
         4},
    };
    for (const TwoFingers& c : cases) {
        shell::PaintStroke stroke;
        for (const engine::Touch& touch : c.downs) stroke.begin(touch);
        const std::vector<Vec2>* centres = nullptr;
        for (const engine::Touch& touch : c.moves) centres = &stroke.moveTo(touch, 10.0f);
        ASSERT_NE(centres, nullptr);
        ASSERT_EQ(centres->size(), c.stamps) << c.what;
        EXPECT_EQ(centres->front(), c.firstStamp) << c.what;
        EXPECT_EQ(centres->back(), c.moves.back().location) << c.what;
        EXPECT_EQ(stroke.finger(), c.moves.back().id) << c.what;
    }
}

}  // namespace
