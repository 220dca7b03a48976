// Picks of the dress-up room, the photo studio, the settings overlay and the title, with the
// picture loader's workers and a Director that holds for pictures, as on a device, and the picked
// picture slow to decode: the screen shows the old look until the picture is on the device, then
// the new one, never a placeholder, and no frame decodes it on the main thread; and the screen
// ends on the shot a pick shown at once ends on, byte for byte.

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PictureLoader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "src/screens/DressUp_View.h"
#include "src/screens/HelloWorld.h"
#include "src/screens/Photo_View.h"
#include "src/shell/GameState.h"
#include "src/shell/PickWait.h"
#include "tests/dressup/ScreenTest.h"
#include "tests/support/SlowDecoder.h"
#include "tests/support/TempFolder.h"

namespace dressup_test {
namespace {

// Declared ahead because Pick's callbacks take the fixture by reference, while the fixture in turn
// needs Pick complete as its parameter type.
class PickWaitTest;

enum class On { DressUp, Photo, Title };

// One pick as data: boot the screen `on` names, run `before`, tap the node `tapped` returns and
// watch the sprite `shows` returns until it has `picture`. Nodes are found by functions, not
// stored, because the table is built before a screen exists.
struct Pick {
    const char* what;
    On on;  // the screen booted first
    // Brings the screen to one tap before the pick (settled between taps).
    std::function<void(PickWaitTest&, shell::Screen&)> before;
    std::function<engine::Node*(shell::Screen&)> tapped;  // then tapped
    // The sprite whose picture changes: the tapped node itself for a sound button, another node
    // for a worn item or a backdrop.
    std::function<engine::Sprite*(shell::Screen&)> shows;
    const char* picture;  // which it then shows
};

// GoogleTest finds this function by its argument's type and prints the pick's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Pick& pick, std::ostream* out) {
    *out << pick.what;
}

// The cast to a reference throws std::bad_cast on a screen of another class, so a row with the
// wrong `on` fails at once.
DressUp_View& room(shell::Screen& screen) {
    return dynamic_cast<DressUp_View&>(screen);
}
Photo_View& studio(shell::Screen& screen) {
    return dynamic_cast<Photo_View&>(screen);
}

// A file that cannot be opened gives an empty string, so two missing files would compare equal;
// the caller has to check for empty as well.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The helpers are public because the callbacks in the table call them from outside the class.
class PickWaitTest : public ScreenTest, public ::testing::WithParamInterface<Pick> {
  public:
    void tapAndSettle(const engine::Node* node) {
        tapNode(node);
        settle();
    }
    void scrollAndSettle(const engine::ui::ScrollView* list, const engine::Node* item) {
        ASSERT_TRUE(scrollIntoView(list, item));
        settle();
    }
    void waitAndSettle(double seconds) {
        wait(seconds);
        settle();
    }

  protected:
    void TearDown() override {
        // The switch is static and outlives the test. It is turned back on here because a failed
        // ASSERT can leave a test while it is still off.
        shell::PickWait::setWaitsForPictures(true);
        ScreenTest::TearDown();
    }
    // Boots with graphics, then turns on the hold and the drawing of each frame, and settles, so
    // that the pictures of the opening screen are loaded before a test starts to count or hold
    // back.
    shell::Screen& bootAsOnADevice() {
        switch (GetParam().on) {
            case On::DressUp:
                boot<DressUp_View>({1024.0f, 768.0f}, true);
                break;
            case On::Photo:
                boot<Photo_View>({1024.0f, 768.0f}, true);
                break;
            case On::Title:
                bootGame({1024.0f, 768.0f}, true);
                break;
        }
        engine::Director::instance().setHoldFadeWhileLoading(true);
        engine::Director::instance().setDrawEveryFrame(true);  // where a picture drawn early decodes
        settle();
        return *game->screen();
    }
    // Steps frames until the loader has nothing pending and no pick waits. Both are needed, since
    // a loaded picture may still have to be shown by the waiting pick. The screen may be null,
    // which counts as not waiting.
    void settle() {
        const engine::PictureLoader& loader = engine::PictureLoader::instance();
        ASSERT_TRUE(support::stepUntil(stage(), [&] {
            return loader.pending() == 0 && !(game->screen() && game->screen()->isPickWaiting());
        })) << "the loader never finished";
        stage().step(2);
    }
    static long decodedAtDraw() { return engine::TextureCache::instance().stats().decodedAtDraw; }
};

TEST_P(PickWaitTest, ShowsTheOldLookUntilThePictureIsOnTheDeviceThenTheNewOne) {
    const Pick& pick = GetParam();
    shell::Screen& screen = bootAsOnADevice();
    pick.before(*this, screen);
    engine::Sprite* shows = pick.shows(screen);
    const std::string before = shows->pictureName();
    // If the sprite had the picked picture already, the old look and the new one could not be told
    // apart below.
    ASSERT_NE(before, pick.picture);
    support::SlowDecoder decoder;
    // Held back only after `before` has settled, so that the steps leading up to the pick are not
    // slowed, and before the tap, so that the decode cannot slip through.
    decoder.holdBack(pick.picture);
    // The counter runs on from earlier loads, so only its change from here on says anything about
    // this pick.
    const long atDraw = decodedAtDraw();

    tapNode(pick.tapped(screen));
    for (int frame = 0; frame < 20; ++frame) {
        stage().step(1);
        EXPECT_EQ(shows->pictureName(), before) << "frame " << frame;
        EXPECT_FALSE(shows->texture()->isPlaceholder()) << "frame " << frame;
    }
    // Shows that the tap did reach its node: a missed tap would also have left the old picture in
    // place for twenty frames.
    EXPECT_TRUE(screen.isPickWaiting());

    decoder.letThrough();
    ASSERT_TRUE(support::stepUntil(stage(), [&] { return shows->pictureName() == pick.picture; }))
        << "the new look never came";
    EXPECT_GT(shows->texture()->gpuBytes, 0u);
    EXPECT_FALSE(shows->texture()->isPlaceholder());
    EXPECT_FALSE(screen.isPickWaiting());
    // One decode in all and none on the main thread, so a worker made it and its result was not
    // thrown away and made again.
    EXPECT_EQ(decoder.decodes(pick.picture), 1);
    EXPECT_EQ(decoder.decodesOnMainThread(pick.picture), 0);
    EXPECT_EQ(decodedAtDraw(), atDraw) << "a frame drew a picture before it was on the device";
}

// Plays the same pick twice, first with the waiting switched off and then with it on, and compares
// shots taken at the same time on the stage's clock.
TEST_P(PickWaitTest, EndsOnTheShotAPickShownAtOnceEndsOn) {
    const Pick& pick = GetParam();
    support::TempFolder folder("pick-wait");
    ASSERT_TRUE(folder.made());
    auto play = [&] {
        shell::Screen& screen = bootAsOnADevice();
        pick.before(*this, screen);
        tapNode(pick.tapped(screen));
        settle();
        // Without this, two runs in which the pick did nothing would give equal shots and pass.
        EXPECT_EQ(pick.shows(screen)->pictureName(), pick.picture);
    };
    shell::PickWait::setWaitsForPictures(false);
    play();
    wait(3.0);  // past the sparkle
    // The second run has to be settled before this time; the three seconds waited above leave it
    // room for the slower pick.
    const double shotAt = stage().time();
    ASSERT_TRUE(stage().shot(folder.file("at-once.png")));

    // The first run left its choice in the shared state, so the second would otherwise start with
    // the item already worn. Girl 1 is then chosen again, as SetUp does.
    support::resetSharedState();
    Char_Select = 1;
    shell::PickWait::setWaitsForPictures(true);
    play();
    while (stage().time() < shotAt) stage().step(1);
    ASSERT_TRUE(stage().shot(folder.file("waited.png")));
    const std::string atOnce = bytesOf(folder.file("at-once.png"));
    EXPECT_FALSE(atOnce.empty());
    // Compared inside EXPECT_TRUE so that a difference does not print both pictures' bytes.
    EXPECT_TRUE(bytesOf(folder.file("waited.png")) == atOnce) << "the shots after the pick differ";
}

// A wardrobe category of the dress-up room: its tab, its list and the item picked from it.
Pick wardrobe(const char* what, engine::Sprite* DressUp_View::*tab,
              engine::ui::ScrollView* DressUp_View::*list, engine::ui::Button* (*item)(DressUp_View&),
              engine::Sprite* DressUp_View::*worn, const char* picture) {
    // The lambdas capture by value because they run long after this function has returned.
    return {what,
            On::DressUp,
            [tab, list, item](PickWaitTest& test, shell::Screen& screen) {
                DressUp_View& r = room(screen);
                // The tab and the scroll settle before the pick, so that pictures they load are
                // not counted with the picked one.
                test.tapAndSettle(r.*tab);
                test.scrollAndSettle(r.*list, item(r));
            },
            [item](shell::Screen& screen) { return item(room(screen)); },
            [worn](shell::Screen& screen) { return room(screen).*worn; },
            picture};
}

const std::vector<Pick> kPicks = {
    wardrobe(
        "dress", &DressUp_View::dressTab, &DressUp_View::dressScroll,
        [](DressUp_View& r) { return r.dressButtons[3]; }, &DressUp_View::dressSprite, "Use_Dress_3.png"),
    wardrobe(
        "bag", &DressUp_View::bagTab, &DressUp_View::bagScroll,
        [](DressUp_View& r) { return r.bagButtons[2]; }, &DressUp_View::bagSprite, "Use_Bag_2.png"),
    wardrobe(
        "shoes", &DressUp_View::shoesTab, &DressUp_View::shoesScroll,
        [](DressUp_View& r) { return r.shoesButtons[4]; }, &DressUp_View::shoesSprite, "Use_Shoes_4.png"),
    {"the first tab's mark", On::DressUp, [](PickWaitTest&, shell::Screen&) {},
     [](shell::Screen& screen) { return room(screen).necklaceTab; },
     [](shell::Screen& screen) { return room(screen).tabMarks[4]; }, "Select_btn_2.png"},
    {"the overlay's sound off", On::DressUp,
     [](PickWaitTest& test, shell::Screen& screen) {
         test.tapAndSettle(room(screen).settingButton);
         // The overlay opens over time, and its sound button can be tapped only once it is there.
         test.waitAndSettle(0.8);
     },
     [](shell::Screen& screen) { return room(screen).soundButton; },
     [](shell::Screen& screen) { return room(screen).soundButton; }, "Setting_mute.png"},
    {"a backdrop", On::Photo,
     [](PickWaitTest& test, shell::Screen& screen) {
         test.tapAndSettle(studio(screen).backdropButton);
         // The chooser opens at 1, so one step makes the preview stand for backdrop 2.
         test.tapAndSettle(studio(screen).nextButton);
     },
     [](shell::Screen& screen) { return studio(screen).backdropPreview; },
     [](shell::Screen& screen) { return studio(screen).backgroundSprite; }, "Photo_BG_2.png"},
    {"a backdrop's preview", On::Photo,
     [](PickWaitTest& test, shell::Screen& screen) { test.tapAndSettle(studio(screen).backdropButton); },
     [](shell::Screen& screen) { return studio(screen).nextButton; },
     [](shell::Screen& screen) { return studio(screen).backdropPreview; }, "Photo_Small_BG_2.png"},
    {"the title's sound off", On::Title, [](PickWaitTest&, shell::Screen&) {},
     [](shell::Screen& screen) { return dynamic_cast<HelloWorld&>(screen).soundButton; },
     [](shell::Screen& screen) { return dynamic_cast<HelloWorld&>(screen).soundButton; }, "Main_mute.png"},
};

// Both tests run for each of the eight rows, 2 x 8 = 16 runs.
INSTANTIATE_TEST_SUITE_P(Picks, PickWaitTest, ::testing::ValuesIn(kPicks));

}  // namespace
}  // namespace dressup_test
