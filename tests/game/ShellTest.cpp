// The application object, the native entry, the design space and the bridge backends.

#include <cmath>

#include "src/android/NativeEntry.h"
#include "src/shell/AppDelegate.h"
#include "src/shell/Bridge.h"
#include "src/shell/bridge/LoggingBridge.h"
#include "src/shell/bridge/WebBridge.h"
#include "tests/game/GameTest.h"

namespace gametest {
namespace {

// Checks the shell around the screens: launch, the way to the background and back, design scales,
// touch listeners and the bridge backends. Except for the native entry, the GameTest cases boot
// the game and read the global Director and Audio, while the BridgeTest cases drive a backend
// directly and compare what it logged or passed to the page. Log sinks and audio watchers point at
// locals of a test, so each is taken out again before the test ends.
TEST_F(GameTest, LaunchAsksForTheSurfaceAndRunsTheTitleAtSixtyFrames) {
    boot();
    EXPECT_TRUE(stage().launched());
    engine::GLContextAttributes asked = stage().askedAttributes();
    EXPECT_EQ((std::vector<int>{asked.red, asked.green, asked.blue, asked.alpha, asked.depth, asked.stencil}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
    engine::Director& director = engine::Director::instance();
    ASSERT_NE(director.glView(), nullptr);
    EXPECT_EQ(director.glView()->title(), "My Game");
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_EQ(director.animationInterval(), 0.016666666666666666);
    EXPECT_EQ(game->screenName(), "HelloWorld");
    EXPECT_FALSE(director.isFading()) << "the first scene runs without a fade";
}

// The second argument of boot() puts a view in place before launch. Launch must use that view as
// it is, but still set the frame interval and the display of statistics.
TEST_F(GameTest, LaunchWithAViewAlreadySetKeepsItsTitle) {
    // Switched on beforehand, so that finding it off later proves that launch did it and that it
    // was not merely the default.
    engine::Director::instance().setDisplayStats(true);
    boot({1024.0f, 768.0f}, true);
    engine::Director& director = engine::Director::instance();
    ASSERT_NE(director.glView(), nullptr);
    EXPECT_NE(director.glView()->title(), "My Game");
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_EQ(director.animationInterval(), 1.0 / 60.0);
    EXPECT_EQ(game->screenName(), "HelloWorld");
}

// Silences the game first, so that a return which reset the volume or MUSIC would be noticed.
TEST_F(GameTest, BackgroundStopsFramesAndPausesMusicForegroundBringsBothBack) {
    boot();
    tapNode("soundButton");  // volume 0, MUSIC 0: the state must survive
    engine::Director& director = engine::Director::instance();
    stage().background();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_TRUE(engine::Audio::instance().music().paused);
    double pausedAt = director.time();
    // Thirty steps would be half a second of play; the exact comparison of times shows that not
    // one of them ran.
    stage().step(30);
    EXPECT_EQ(director.time(), pausedAt) << "no frame runs in the background";
    stage().foreground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_FALSE(engine::Audio::instance().music().paused);
    EXPECT_EQ(engine::Audio::instance().musicVolume(), 0.0f);
    EXPECT_EQ(MUSIC, 0);
    std::vector<std::string> ops;
    for (const AudioCall& call : stage().audio().calls()) ops.push_back(call.op);
    // Only the last two calls count here, since launch and the sound button have made calls of
    // their own before.
    EXPECT_EQ(std::vector<std::string>(ops.end() - 2, ops.end()),
              (std::vector<std::string>{"pauseMusic", "resumeMusic"}));
    EXPECT_EQ(calls("playMusic").size(), 1u) << "coming back does not restart the music";
}

// The end state is the same in either order, so the order is caught by noting, at each audio call,
// whether the loop is running.
TEST_F(GameTest, BackgroundStopsTheLoopBeforePausingForegroundStartsItBeforeResuming) {
    boot();
    WatchingAudio watching([] { return engine::Director::instance().isAnimating() ? "running" : "stopped"; });
    engine::Audio::instance().setBackend(&watching);
    stage().background();
    stage().foreground();
    // Puts the stage's backend back while the local watcher still exists.
    engine::Audio::instance().setBackend(&stage().audio());
    EXPECT_EQ(watching.seen, (std::vector<std::string>{"pause stopped", "resume running"}));
}

// A visible size and the scales it must give: width / 1024 and height / 768. For 1280 x 720 that
// is 1.25 and 0.9375.
struct SizeCase {
    engine::Size size;
    float sx, sy;
};

// Lets googletest print a failing case as its size instead of raw bytes.
void PrintTo(const SizeCase& size, std::ostream* out) {
    *out << size.size.width << " x " << size.size.height;
}

class DesignSpaceTest : public GameTest, public ::testing::WithParamInterface<SizeCase> {};

// Checks the scales, the logged size and the background on three screens in one walk. Each round
// ends with the tap that leads to the next screen.
TEST_P(DesignSpaceTest, ScalesFollowTheVisibleSizeAndBackgroundsFillIt) {
    const SizeCase& c = GetParam();
    boot(c.size);
    // The order must follow the path of the taps at the end of the loop, since each round expects
    // to be on its screen already.
    for (const char* screen : {"HelloWorld", "Level_Screen", "Map_View"}) {
        SCOPED_TRACE(screen);
        shell::Screen* shown = game->screen();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(game->screenName(), screen);
        EXPECT_EQ(shown->sx, c.sx);
        EXPECT_EQ(shown->sy, c.sy);
        char width[64], height[64];
        // %f writes six decimals, so a width of 1280 is looked for as "WIDTH==1280.000000".
        std::snprintf(width, sizeof width, "WIDTH==%f", double(c.size.width));
        std::snprintf(height, sizeof height, "HEIGHT==%f", double(c.size.height));
        EXPECT_TRUE(stage().logged(width));
        EXPECT_TRUE(stage().logged(height));
        // The background is stretched over the whole visible area, whatever its picture's size.
        engine::Sprite* background = sprite("backgroundSprite");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->position(), engine::Vec2(c.size.width / 2.0f, c.size.height / 2.0f));
        // Exact comparison works because 1, 1.25, 0.9375 and 2 can all be held in a float without
        // rounding.
        EXPECT_EQ(background->scaleX(), c.sx);
        EXPECT_EQ(background->scaleY(), c.sy);
        if (std::string(screen) == "HelloWorld")
            goVia("playButton");
        else if (std::string(screen) == "Level_Screen")
            goVia("nameSprites[1]");
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesignSpaceTest,
                         ::testing::Values(SizeCase{{1024.0f, 768.0f}, 1.0f, 1.0f},
                                           SizeCase{{1280.0f, 720.0f}, 1.25f, 0.9375f},
                                           SizeCase{{2048.0f, 1536.0f}, 2.0f, 2.0f}),
                         [](const ::testing::TestParamInfo<SizeCase>& size) {
                             // The conversion to int drops the decimals, as a point is not allowed
                             // in a test name: the result is 1280x720.
                             return std::to_string(int(size.param.size.width)) + "x" +
                                    std::to_string(int(size.param.size.height));
                         });

// The play button's point becomes (956.25, 205.3125). Its scale is the mean of the two axes,
// 1.09375, which keeps its shape, while the title picture is stretched by each axis on its own.
TEST_F(GameTest, DesignPointsArePlacedAtScreenPointsOfTheDesignScale) {
    boot({1280.0f, 720.0f});
    engine::Sprite* play = sprite("playButton");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->position(), engine::Vec2(765.0f * 1.25f, 219.0f * 0.9375f));
    EXPECT_FLOAT_EQ(play->scaleX(), (1.25f + 0.9375f) / 2.0f) << "the title's buttons scale uniformly";
    engine::Sprite* title = sprite("titleSprite");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->scaleX(), 1.25f);
    EXPECT_EQ(title->scaleY(), 0.9375f);
}

// One listener on the screen layer itself: the title binds began, moved and ended and swallows;
// the selection and the map bind all four and do not swallow.
TEST_F(GameTest, EachScreenWiresOneListenerOnItsLayer) {
    boot();
    for (const char* via : {"", "playButton", "nameSprites[1]"}) {
        // The empty first entry stands for the title, where boot() has already arrived.
        if (*via) goVia(via);
        shell::Screen* screen = game->screen();
        ASSERT_NE(screen, nullptr);
        SCOPED_TRACE(game->screenName());
        bool title = game->screenName() == "HelloWorld";
        // Has to be an ASSERT: with no listener, index 0 on the next line would be out of range.
        ASSERT_EQ(screen->touchListeners().size(), 1u);
        const engine::TouchListener* listener = screen->touchListeners()[0];
        EXPECT_EQ(listener->isSwallowTouches(), title);
        EXPECT_TRUE(listener->onBegan && listener->onMoved && listener->onEnded);
        // A callback that was not set converts to false, so this demands a cancel handler
        // everywhere except on the title.
        EXPECT_EQ(bool(listener->onCancelled), !title);
    }
}

// Runs without boot(), because the entry function itself has to create the application.
TEST_F(GameTest, NativeEntryLogsItsNameUnderMainAndMakesTheApplication) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    lagunella_android_app_init(nullptr, nullptr);
    // The sink writes into a local vector, so it is removed as soon as the call under test is
    // over.
    engine::setLogSink({});
    engine::Application* made = engine::Application::instance();
    ASSERT_NE(dynamic_cast<AppDelegate*>(made), nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"D/main: lagunella_android_app_init"}));
    delete made;  // on the phone it lives as long as the process
}

// Each call must give one line, with text arguments in quotes and empty ones kept as "", so that
// their places can still be told apart.
TEST(BridgeTest, DesktopBackendPrintsWhatItWasAsked) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    // Null selects the default backend, whatever an earlier test had installed; the type is
    // confirmed below.
    shell::setBridge(nullptr);  // the default backend
    shell::bridge().showBanner(1);
    shell::bridge().hideBanner();
    shell::bridge().showFullScreenAd();
    shell::bridge().share("Lagunella", "https://x.test/a", "", "", "poster.png");
    engine::setLogSink({});
    EXPECT_NE(dynamic_cast<shell::LoggingBridge*>(&shell::bridge()), nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "bridge: showBanner(1)", "bridge: hideBanner()", "bridge: showFullScreenAd()",
                         "bridge: share(\"Lagunella\", \"https://x.test/a\", \"\", \"\", \"poster.png\")"}));
}

// The web page as the bridge sees it: every call it was asked to make, in order.
struct PageCalls : engine::HostPage {
    std::vector<std::string> calls;
    // Writes a call as one string, with a comma before each argument but the first: no arguments
    // give "hideBanner()", one gives "showBanner(1)".
    void call(const std::string& function, const std::vector<std::string>& args) override {
        std::string text = function + "(";
        for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i];
        calls.push_back(text + ")");
    }
    // Puts the size in front of the arguments and hands over to the text form, so both kinds of
    // call end up in one ordered list. The bytes themselves are kept for the latest call only.
    void call(const std::string& function, const std::vector<std::uint8_t>& bytes,
              const std::vector<std::string>& args) override {
        std::vector<std::string> all{std::to_string(bytes.size()) + " bytes"};
        all.insert(all.end(), args.begin(), args.end());
        call(function, all);
        lastBytes = bytes;
    }
    std::vector<std::uint8_t> lastBytes;
};

TEST(BridgeTest, WebBackendCallsThePageTheAdOnlyLogsAndOnlyTheTestHookRecords) {
    // Page calls and log lines must be the same in both rounds; the flag may change only what
    // calls() returns.
    for (bool recording : {true, false}) {
        SCOPED_TRACE(recording ? "with the test hook" : "without");
        PageCalls page;
        std::vector<std::string> lines;
        engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
        shell::WebBridge bridge(page, recording);
        bridge.showBanner(1);
        bridge.hideBanner();
        bridge.showFullScreenAd();
        bridge.share("Lagunella", "https://x.test/a", "d", "c", "poster.png");
        engine::setLogSink({});
        EXPECT_EQ(page.calls,
                  (std::vector<std::string>{"showBanner(1)", "hideBanner()",
                                            "share(Lagunella, https://x.test/a, d, c, poster.png)"}));
        // The ad must appear as a log line and be absent from the page's calls, while the recorded
        // list still has it.
        EXPECT_EQ(lines, (std::vector<std::string>{"bridge: showFullScreenAd (no ads on the web)"}));
        std::vector<std::string> recorded;
        for (const shell::BridgeCall& call : bridge.calls()) recorded.push_back(call.op);
        // Without recording the list must be empty, though the same four calls were made.
        EXPECT_EQ(recorded, recording ? (std::vector<std::string>{"showBanner", "hideBanner",
                                                                  "showFullScreenAd", "share"})
                                      : std::vector<std::string>{});
    }
}

// Two pictures are saved so that the difference shows: both calls stay on record with their sizes,
// but the bytes of the first are replaced by those of the second.
TEST(BridgeTest, WebBackendHandsTheSavedPictureToThePageAndRecordsOnlyItsSize) {
    PageCalls page;
    shell::WebBridge bridge(page, true);
    // Holds a zero byte in the middle; the count of 7 below shows that the data does not end
    // there.
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0, 255, 7};
    bridge.savePicture(png, 2048, 1536);
    bridge.savePicture({1, 2}, 3, 4);
    EXPECT_EQ(page.calls,
              (std::vector<std::string>{"savePicture(7 bytes, 2048, 1536)", "savePicture(2 bytes, 3, 4)"}));
    EXPECT_EQ(page.lastBytes, (std::vector<std::uint8_t>{1, 2}));
    ASSERT_EQ(bridge.calls().size(), 2u);
    const shell::BridgeCall& first = bridge.calls()[0];
    EXPECT_EQ(first.op, "savePicture");
    EXPECT_EQ(first.width, 2048);
    EXPECT_EQ(first.height, 1536);
    EXPECT_EQ(first.bytes, 7u);
    EXPECT_EQ(bridge.lastPicture(), (std::vector<std::uint8_t>{1, 2})) << "only the last picture is kept";
}

// Touches an empty place on three screens in a row and compares everything a button could change
// with its value from just before.
TEST_F(GameTest, TouchThatHitsNothingChangesNothingButItsMovesAreLogged) {
    for (const char* via : {"", "playButton", "nameSprites[2]"}) {
        SCOPED_TRACE(via);
        // The game starts in the first round only; later rounds go on from the screen the last one
        // reached.
        if (!game) boot();
        if (*via) goVia(via);
        std::string screen = game->screenName();
        // Taken after the walk, because the taps that lead here make clicks and bridge calls of
        // their own.
        size_t effects = calls("playEffect").size();
        size_t bridgeCalls = game->bridge().calls().size();
        int select = Char_Select, music = MUSIC;
        engine::Vec2 empty = stage().design(512.0f, 740.0f);  // top middle: no button anywhere
        stage().down(0, empty);
        stage().step();
        // At 1024 x 768 design points are screen points, so the move ends at 512 + 3 = 515 and 740
        // - 2 = 738, the numbers looked for in the log.
        stage().move(0, empty + engine::Vec2(3.0f, -2.0f));
        stage().step();
        stage().up(0, empty);
        stage().step();
        EXPECT_TRUE(stage().logged("POSX====515,POSY====738"));
        EXPECT_EQ(game->screenName(), screen);
        EXPECT_FALSE(engine::Director::instance().isFading());
        EXPECT_EQ(calls("playEffect").size(), effects);
        EXPECT_EQ(game->bridge().calls().size(), bridgeCalls);
        EXPECT_EQ(Char_Select, select);
        EXPECT_EQ(MUSIC, music);
    }
}

}  // namespace
}  // namespace gametest
