// The frame clock: whole steps of the interval from any clock source, one at once at the start and
// after a resync, a burst capped after a stall, jittery display timestamps one step each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace {

using engine::platform::FrameClock;

constexpr double kInterval = 1.0 / 60.0;

struct ClockCase {
    const char* what;
    std::vector<double> times;  // seconds, passed to stepsDue one after another
    std::vector<int> steps;     // what each call owes
};

TEST(FrameClockTest, OwesWholeStepsOfTheIntervalForTheTimeThatPassed) {
    const ClockCase cases[] = {
        {"the first call owes one step, whatever the clock reads", {1234.5}, {1}},
        {"a 60 Hz display: one step per refresh",
         {10.0, 10.0 + kInterval, 10.0 + 2 * kInterval, 10.0 + 3 * kInterval},
         {1, 1, 1, 1}},
        {"a 120 Hz display: a step every other refresh",
         {0.0, kInterval / 2, kInterval, 1.5 * kInterval, 2 * kInterval},
         {1, 0, 1, 0, 1}},
        {"jittery timestamps around 1/60 s still one step each",
         {0.0, 0.0163, 0.0335, 0.0499, 0.0668},
         {1, 1, 1, 1, 1}},
        {"a 30 Hz display: two steps per refresh", {0.0, 2 * kInterval, 4 * kInterval}, {1, 2, 2}},
        {"a stall of a second: at most four steps, the rest dropped", {0.0, 1.0, 1.0 + kInterval}, {1, 4, 1}},
        {"a clock that goes back owes nothing", {5.0, 4.0, 4.0 + kInterval}, {1, 0, 1}},
        {"an Android frame time in seconds from nanoseconds",
         {123456.789, 123456.789 + 0.0166667, 123456.789 + 0.0333334},
         {1, 1, 1}},
    };
    for (const ClockCase& c : cases) {
        FrameClock clock;
        std::vector<int> got;
        for (double t : c.times) got.push_back(clock.stepsDue(t, kInterval));
        EXPECT_EQ(got, c.steps) << c.what;
    }
}

TEST(FrameClockTest, AfterAResyncTheGapIsNotCaughtUp) {
    FrameClock clock;
    EXPECT_EQ(clock.stepsDue(0.0, kInterval), 1);
    EXPECT_EQ(clock.stepsDue(kInterval, kInterval), 1);
    clock.resync();  // ten minutes in the background
    EXPECT_EQ(clock.stepsDue(600.0, kInterval), 1);
    EXPECT_EQ(clock.stepsDue(600.0 + kInterval, kInterval), 1);
}

TEST(FrameClockTest, TellsHowLongUntilTheNextStep) {
    FrameClock clock;
    EXPECT_EQ(clock.secondsToNextStep(kInterval), 0.0) << "before the first call a step is due at once";
    clock.stepsDue(0.0, kInterval);
    EXPECT_NEAR(clock.secondsToNextStep(kInterval), 0.75 * kInterval, 1e-12);
    clock.stepsDue(0.5 * kInterval, kInterval);
    EXPECT_NEAR(clock.secondsToNextStep(kInterval), 0.25 * kInterval, 1e-12);
    clock.stepsDue(kInterval, kInterval);
    EXPECT_NEAR(clock.secondsToNextStep(kInterval), 0.75 * kInterval, 1e-12);
}

}  // namespace

// A phone's display for ten seconds, its timestamps jittering by up to 2 ms either way: at 60 Hz
// one step every refresh, at 120 Hz one every other refresh, never two in one refresh nor at two
// refreshes running, and no drift: as many steps as the time that passed holds.
TEST(FrameClockTest, FollowsA60Or120HzDisplayWithJitterWithoutDriftOrDoubleSteps) {
    struct Display {
        double hertz;
        double jitter;  // seconds, either way
    } displays[] = {{60.0, 0.0}, {60.0, 0.002}, {120.0, 0.0}, {120.0, 0.002}, {59.94, 0.001}};
    for (const Display& display : displays) {
        SCOPED_TRACE(std::to_string(display.hertz) + " Hz, jitter " + std::to_string(display.jitter));
        FrameClock clock;
        unsigned int seed = 12345;
        auto jitter = [&] {  // a small linear congruential generator: the same run every time
            seed = seed * 1103515245u + 12345u;
            return (double((seed >> 8) & 0xFFFF) / 65535.0 * 2.0 - 1.0) * display.jitter;
        };
        const int refreshes = int(10.0 * display.hertz);
        int total = 0, doubles = 0, running = 0;
        int previous = 0;
        double last = 0.0;
        for (int k = 0; k < refreshes; ++k) {
            last = double(k) / display.hertz + jitter();
            int steps = clock.stepsDue(last, kInterval);
            total += steps;
            doubles += steps >= 2;
            running += display.hertz > 61.0 && steps >= 1 && previous >= 1;
            previous = steps;
        }
        EXPECT_EQ(doubles, 0);
        EXPECT_EQ(running, 0);
        EXPECT_NEAR(double(total), last / kInterval, 1.5);
    }
}
