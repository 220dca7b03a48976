// The make-up room's picks of what is worn (hair, lenses, earrings) with the picture loader's
// workers and a Director that holds for pictures, as on a device, and the picked picture slow to
// decode: the room shows the old look until the picture is on the device, then the new one, never
// a placeholder, and no frame decodes it on the main thread; it ends on the look a pick shown at
// once ends on, byte for byte; a picture broken on disk ends the wait as the placeholder with its
// one log line; and a room left while a pick's picture loads holds nothing for it and uploads
// nothing afterwards.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PictureLoader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/PictureLookahead.h"
#include "src/screens/Map_View.h"
#include "src/shell/GameState.h"
#include "src/shell/PickWait.h"
#include "tests/makeup/MakeUpStage.h"
#include "tests/support/SlowDecoder.h"
#include "tests/support/TempFolder.h"

namespace makeup_test {
namespace {

using engine::TextureCache;

struct Pick {
    const char* what;
    int category;
    int item;
    const char* picture;
    engine::Sprite* MakeUp_View::*worn;
    std::int32_t* chosen;
};

void PrintTo(const Pick& pick, std::ostream* out) {
    *out << pick.what;
}

const Pick kPicks[] = {
    {"hair", kHair, 5, "MakeUp_Use_Hair_5.png", &MakeUp_View::hairSprite, &SELECTED_HAIR},
    {"lenses", kEyeball, 2, "MakeUp_Use_Eyeball_2.png", &MakeUp_View::eyeBallSprite, &SELECTED_EYEBALL},
    {"earrings", kEarring, 3, "MakeUp_Use_Earring_3.png", &MakeUp_View::earringSprite, &SELECTED_EARRING},
};

class MakeUpPickWaitTest : public MakeUpTest, public ::testing::WithParamInterface<Pick> {
  protected:
    void SetUp() override {
        MakeUpTest::SetUp();
        bootAsOnADevice();
    }
    void TearDown() override {
        shell::PickWait::setWaitsForPictures(true);
        MakeUpTest::TearDown();
    }
    void bootAsOnADevice() {
        boot({1024.0f, 768.0f}, true);
        engine::Director::instance().setHoldFadeWhileLoading(true);
        engine::Director::instance().setDrawEveryFrame(true);  // where a picture drawn early decodes
        settle();
    }
    void settle() {
        const engine::PictureLoader& loader = engine::PictureLoader::instance();
        ASSERT_TRUE(support::stepUntil(stage(), [&] {
            return loader.pending() == 0 && !room()->isPickWaiting();
        })) << "the loader never finished";
        stage().step(2);
    }
    engine::Sprite* worn() const { return room()->*GetParam().worn; }
    static long decodedAtDraw() { return TextureCache::instance().stats().decodedAtDraw; }
};

TEST_P(MakeUpPickWaitTest, ShowsTheOldLookUntilThePictureIsOnTheDeviceThenTheNewOne) {
    const Pick& pick = GetParam();
    tapCategory(pick.category);
    settle();
    const std::string before = worn()->pictureName();
    const bool visibleBefore = worn()->isVisible();
    ASSERT_NE(before, pick.picture);
    support::SlowDecoder decoder;
    decoder.holdBack(pick.picture);
    const long atDraw = decodedAtDraw();

    pickItem(pick.category, pick.item);
    EXPECT_EQ(*pick.chosen, pick.item) << "the choice is made at once";
    for (int frame = 0; frame < 20; ++frame) {
        stage().step(1);
        EXPECT_EQ(worn()->pictureName(), before) << "frame " << frame;
        EXPECT_EQ(worn()->isVisible(), visibleBefore) << "frame " << frame;
        EXPECT_FALSE(worn()->texture()->isPlaceholder()) << "frame " << frame;
    }
    EXPECT_TRUE(room()->isPickWaiting());

    decoder.letThrough();
    ASSERT_TRUE(support::stepUntil(stage(), [&] { return worn()->pictureName() == pick.picture; }))
        << "the new look never came";
    EXPECT_TRUE(worn()->isVisible());
    EXPECT_GT(worn()->texture()->gpuBytes, 0u);
    EXPECT_FALSE(worn()->texture()->isPlaceholder());
    EXPECT_FALSE(room()->isPickWaiting());
    EXPECT_EQ(decoder.decodes(pick.picture), 1);
    EXPECT_EQ(decoder.decodesOnMainThread(pick.picture), 0);
    EXPECT_EQ(decodedAtDraw(), atDraw) << "a frame drew a picture before it was on the device";
}

TEST_P(MakeUpPickWaitTest, EndsOnTheLookAPickShownAtOnceEndsOn) {
    const Pick& pick = GetParam();
    auto play = [&] {
        tapCategory(pick.category);
        settle();
        pickItem(pick.category, pick.item);
        settle();
    };
    shell::PickWait::setWaitsForPictures(false);
    play();
    ASSERT_EQ(worn()->pictureName(), pick.picture);
    const double shownAt = stage().time();
    const Frame atOnce = drawFrame();

    support::resetSharedState();
    Char_Select = 1;
    shell::PickWait::setWaitsForPictures(true);
    bootAsOnADevice();
    play();
    ASSERT_EQ(worn()->pictureName(), pick.picture);
    while (stage().time() < shownAt) stage().step(1);
    const Frame waited = drawFrame();
    EXPECT_TRUE(waited.rgba == atOnce.rgba) << "the room looks different after the pick";
}

INSTANTIATE_TEST_SUITE_P(Worn, MakeUpPickWaitTest, ::testing::ValuesIn(kPicks));

// A picked picture broken on disk (its header fine, its data not) waits no longer than its decode
// on a worker: the pick then shows the placeholder, and one line names the file.
TEST_F(MakeUpTest, APickWhosePictureIsBrokenOnDiskShowsThePlaceholderWithOneLine) {
    namespace fs = std::filesystem;
    support::TempFolder temp("makeup-broken-pick");
    ASSERT_TRUE(temp.made());
    const fs::path& folder = temp.path();
    temp.linkFilesOf(LAGUNELLA_PACK_DIR);
    const std::string hair = "MakeUp_Use_Hair_4.png";
    fs::remove(folder / hair);
    {  // the pack's own header, then nothing: the size reads, the pixels do not
        std::ifstream whole(fs::path(LAGUNELLA_PACK_DIR) / hair, std::ios::binary);
        std::vector<char> start(64);
        whole.read(start.data(), std::streamsize(start.size()));
        std::ofstream(folder / hair, std::ios::binary).write(start.data(), whole.gcount());
    }
    bootFrom(folder.string(), hair, true);
    engine::Director::instance().setHoldFadeWhileLoading(true);
    engine::Director::instance().setDrawEveryFrame(true);
    const engine::PictureLoader& loader = engine::PictureLoader::instance();
    ASSERT_TRUE(support::stepUntil(stage(), [&] { return loader.pending() == 0; }));
    support::SlowDecoder decoder;  // counts where it decodes

    pickItem(kHair, 4);
    ASSERT_TRUE(support::stepUntil(stage(), [&] { return !room()->isPickWaiting(); })) << "it waits for ever";
    stage().step(2);
    EXPECT_EQ(room()->hairSprite->pictureName(), hair);
    EXPECT_TRUE(room()->hairSprite->texture()->isPlaceholder());
    EXPECT_EQ(decoder.decodes(hair), 1) << "not tried on a worker";
    EXPECT_EQ(decoder.decodesOnMainThread(hair), 0);
    int lines = 0;
    for (const std::string& line : stage().log()) lines += line.find(hair) != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line names the file";
}

TEST_F(MakeUpTest, ARoomLeftWhileAPicksPictureLoadsHoldsAndUploadsNothingForIt) {
    boot({1024.0f, 768.0f}, true);
    engine::Director& director = engine::Director::instance();
    director.setHoldFadeWhileLoading(true);
    director.setDrawEveryFrame(true);
    const engine::PictureLoader& loader = engine::PictureLoader::instance();
    ASSERT_TRUE(support::stepUntil(stage(), [&] { return loader.pending() == 0; }));
    tapCategory(kHair);
    ASSERT_TRUE(support::stepUntil(stage(), [&] { return loader.pending() == 0; }));
    const std::string hair = "MakeUp_Use_Hair_5.png";
    support::SlowDecoder decoder;
    decoder.holdBack(hair);
    pickItem(kHair, 5);
    ASSERT_TRUE(room()->isPickWaiting());
    engine::Texture* picked = TextureCache::instance().find(hair);
    ASSERT_NE(picked, nullptr);
    EXPECT_TRUE(engine::PictureLookahead::instance().isAwaited(*picked));

    room()->onBackKey();  // to the map, the hair still decoding
    stage().step(1);
    EXPECT_FALSE(engine::PictureLookahead::instance().isAwaited(*picked));
    decoder.letThrough();
    ASSERT_TRUE(support::stepUntil(stage(), [&] { return !director.isFading() && loader.pending() == 0; }))
        << "the fade never ended";
    stage().step(30);
    ASSERT_NE(shown<Map_View>(), nullptr);
    EXPECT_EQ(picked, TextureCache::instance().find(hair));
    EXPECT_EQ(picked->referenceCount(), 1) << "something still holds the picture";
    EXPECT_EQ(picked->gpuBytes, 0u) << "uploaded for a room that is gone";
    EXPECT_FALSE(loader.isLoading(*picked));
    EXPECT_EQ(decoder.decodesOnMainThread(hair), 0);
}

}  // namespace
}  // namespace makeup_test
